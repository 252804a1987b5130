#pragma once

#include <array>
#include <map>

#include "game/actors/eyetargets/EyeTarget.h"
#include "game/core/enums/ScriptableEnum.h"

namespace fernwick {

/// Every eye target of the scene that is enabled, by kind, in the order they came.
class EyeTargets final : public Component {
public:
    static void Describe(Schema<EyeTargets>& schema);

    /// Twice is once.
    void Register(EyeTarget& target);
    /// Harmless for one that is not listed.
    void Unregister(EyeTarget& target);
    /// A target of the scene, enabled or not, that may be listed some time: pooled pickups lie switched off until
    /// handed out, and what a guest collects has room for them all.
    void Know(EyeTargetType type);
    void Forget(EyeTargetType type);

    /// A new list of the targets of these kinds: mask by mask, kind by rising kind. False when it is empty.
    bool GetEyeTargetsByTypes(std::vector<Ref<EyeTarget>>& result,
                              std::span<const TypeMask<EyeTargetType>> types) const;
    bool GetEyeTargetsByTypes(std::vector<Ref<EyeTarget>>& result, std::span<const int> types) const;
    /// The registry's own list of that kind, or null when no target of that kind ever came.
    const std::vector<Ref<EyeTarget>>* GetEyeTargetsByType(EyeTargetType type) const;

    const std::vector<Ref<EyeTarget>>& List() const { return _list; }
    /// As many as may be listed at once: every target of the scene, enabled or not.
    size_t MostListed() const;

    /// Refills `result` with the targets of these kinds that a viewer at `viewPoint` sees (`EyeTarget::IsInFOV`),
    /// leaving out `self` and those that `skip` refuses, in the order of their kind's list.
    void CollectVisible(std::vector<Ref<EyeTarget>>& result, std::span<const int> types, const SceneObject& viewPoint,
                        float distanceSqr, float dotByVector, float dotByForward, const EyeTarget* self,
                        bool (*skip)(const EyeTarget&) = nullptr) const;

    /// Gives `result` room for every target of these kinds that the scene holds, listed or not, and half again, so
    /// that `CollectVisible` never needs more while the scene makes no new ones.
    void MakeRoomToCollect(std::vector<Ref<EyeTarget>>& result, std::span<const int> types) const;

    /// A listed target tells this when its object, or one above it, has moved.
    void NoteMoved(EyeTarget& target);

private:
    /// Every guest looks for what it can see in every frame, and most of the club is too far for it: the targets of
    /// a kind are also kept in squares of the ground, and a guest looks only in the squares within its reach. A
    /// target is put in its square again when it has moved, on the next look; the squares are laid anew when the list
    /// changes. Beyond the squares laid, the outermost ones hold what lies past them.
    struct Squares {
        float left = 0, near = 0;  ///< The corner with the least x and z, in metres.
        int columns = 0, rows = 0;
        /// Each square's targets are a chain of slots, so that a target changing squares allocates nothing: the
        /// first slot of each square, by column within row, and the next one of each slot; -1 ends a chain.
        std::vector<int32_t> first;
        std::vector<int32_t> next;
        std::vector<uint32_t> squareOf;  ///< The square of each slot.
        std::vector<uint32_t> moved;     ///< The slots of targets that moved since they were put.
        bool laid = false;

        /// The square that holds a place, the outermost ones holding all beyond them.
        uint32_t SquareOf(Vec3 position) const;
    };

    struct Kind {
        std::vector<Ref<EyeTarget>> targets;
        /// Beside each target its object, read without going through the target. A target leaves the list when it is
        /// switched off, and so before its object is gone.
        std::vector<const SceneObject*> owners;
        mutable Squares squares;
    };

    /// Brings the squares of the kind up to where its targets stand now.
    void Place(const Kind& kind) const;

    std::vector<Ref<EyeTarget>> _list;
    std::map<EyeTargetType, Kind> _dictionary;
    /// By kind, every target of the scene, listed or not.
    std::array<size_t, EyeTargetTypeCount> _known{};
    /// The slots of a kind that one look goes over, a bit for each, so that they come in the order of the list
    /// without sorting; kept to save allocating.
    mutable std::vector<uint64_t> _nearby;
};

}  // namespace fernwick
