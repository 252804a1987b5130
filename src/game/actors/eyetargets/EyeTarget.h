#pragma once

#include "game/actors/eyetargets/EyeTargetType.h"
#include "game/core/Game.h"

namespace fernwick {

class EyeTargets;
class PickupPoolingItem;

/// Something that actors may look at: the player, a head, a pickup. It is listed in the scene's `EyeTargets`
/// while it is enabled.
class EyeTarget final : public Component, private TransformWatcher {
public:
    static void Describe(Schema<EyeTarget>& schema);
    ~EyeTarget() override;

    /// A target that no registry lists, for an actor's own use: only that actor hands it to its attention.
    static EyeTarget& AddUnlisted(SceneObject& object);

    /// An actor's own target, the one that others look at: the first below its root.
    static Ref<EyeTarget> FindOwn(const SceneObject& actorRoot);

    fernwick::EyeTargetType EyeTargetType() const { return _eyeTargetType; }
    SceneObject& Transform() const { return Owner(); }
    float Weight() const { return _weight; }
    /// A point on the sphere of `maxOffset` round the centre, so that a gaze does not hit the very middle.
    Vec3 RandomOffset() const;
    /// The pooled pickup of this object, if it is one.
    Ref<fernwick::PickupPoolingItem> PickupPoolingItem() const;

    /// Whether a viewer at `viewPoint` sees it: near enough on the ground plane (the limit itself passes), in front
    /// of the viewer, and facing it. Dot products are against the viewer's and this object's forwards.
    bool IsInFOV(const SceneObject& viewPoint, float targetDistanceSqr, float targetDotByVector,
                 float targetDotByForward) const;
    /// The same test on bare vectors.
    static bool IsInFOV(Vec3 target, Vec3 targetForward, Vec3 view, Vec3 viewForward, float targetDistanceSqr,
                        float targetDotByVector, float targetDotByForward);

private:
    friend class EyeTargets;

    void Inject(Container& services) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTransformChanged(TransformChange change) override;

    fernwick::EyeTargetType _eyeTargetType = fernwick::EyeTargetType::Player;
    float _maxOffset = 0.05f;  ///< Metres.
    float _weight = 1;         ///< A distance is divided by it, so more is more attractive.

    Ref<EyeTargets> _eyeTargets;
    mutable Ref<fernwick::PickupPoolingItem> _pickupPoolingItem;
    mutable bool _pickupPoolingItemSought = false;  ///< Most targets have none, and are asked every frame.
    bool _unlisted = false;
    /// The registry's: where this target stands in the list of its kind, and whether it has moved since the
    /// registry last put it in its square.
    uint32_t _slot = 0;
    bool _moved = false;
};

}  // namespace fernwick
