#pragma once

#include <map>

#include "game/actors/face/attention/EyeTarget.h"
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

    /// A new list of the targets of these kinds: mask by mask, kind by rising kind. False when it is empty.
    bool GetEyeTargetsByTypes(std::vector<Ref<EyeTarget>>& result,
                              std::span<const TypeMask<EyeTargetType>> types) const;
    bool GetEyeTargetsByTypes(std::vector<Ref<EyeTarget>>& result, std::span<const int> types) const;
    /// The registry's own list of that kind, or null when no target of that kind ever came.
    const std::vector<Ref<EyeTarget>>* GetEyeTargetsByType(EyeTargetType type) const;

    const std::vector<Ref<EyeTarget>>& List() const { return _list; }

    /// Refills `result` with the targets of these kinds that a viewer at `viewPoint` sees (`EyeTarget::IsInFOV`),
    /// leaving out `self` and those that `skip` refuses.
    void CollectVisible(std::vector<Ref<EyeTarget>>& result, std::span<const int> types, const SceneObject& viewPoint,
                        float distanceSqr, float dotByVector, float dotByForward, const EyeTarget* self,
                        bool (*skip)(const EyeTarget&) = nullptr) const;

private:
    struct Kind {
        std::vector<Ref<EyeTarget>> targets;
        /// Beside each target its object, read without going through the target: every guest goes over them all in
        /// every frame. A target leaves the list when it is switched off, and so before its object is gone.
        std::vector<const SceneObject*> owners;
    };

    std::vector<Ref<EyeTarget>> _list;
    std::map<EyeTargetType, Kind> _dictionary;
};

}  // namespace fernwick
