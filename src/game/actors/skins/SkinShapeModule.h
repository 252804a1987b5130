#pragma once

#include "game/actors/framework/ActorModule.h"
#include "game/core/update/UpdateHandle.h"

namespace fernwick {

class AnimatorModule;
class PersistentUpdateService;

/// A bone that a fat body turns further, by this much at full fatness.
struct BoneFatRotationOffset {
    static void Describe(Schema<BoneFatRotationOffset>& schema);

    Ref<SceneObject> Transform;
    Vec3 FatOffset;  ///< Euler degrees.
};

/// An arm segment that must stay out of the belly: the parent bone turns until the segment clears the sphere.
struct ArmSphereLimit {
    static void Describe(Schema<ArmSphereLimit>& schema);

    Ref<SceneObject> ParentBone;
    Ref<SceneObject> TargetBone;
};

/// Makes a fat body look fat in motion: after the animation has posed it, some bones turn by their offsets scaled by
/// the fatness, and the upper arms swing out of a sphere round the belly that grows with it.
class SkinShapeModule final : public ActorModule {
public:
    static void Describe(Schema<SkinShapeModule>& schema);

    void SetupBoneOffsets(float fatness) { _fatness = fatness; }
    float Fatness() const { return _fatness; }

private:
    void Inject(Container& services) override;
    void InitializeModule() override;
    void OnDisable() override;
    void OnDestroy() override;
    void UpdateStep(float deltaTime);
    void AfterPhysicsStep();
    bool AnimatesInPhysics() const;
    void UpdateBones();
    void ApplySphereLimits();

    std::vector<BoneFatRotationOffset> _boneOffsets;
    Ref<SceneObject> _sphereBone;
    Vec3 _sphereOffset;          ///< The belly's centre, in the sphere bone's space.
    float _sphereRadius = 0.5f;  ///< Metres at fatness 1.
    std::vector<ArmSphereLimit> _armLimits;

    Ref<AnimatorModule> _animatorModule;
    Ref<PersistentUpdateService> _updates;

    float _fatness = 0;
    std::vector<Quat> _baseRotation;  ///< What each offset was last laid on.
    std::vector<Quat> _lastWritten;
    std::vector<bool> _hasState;
    UpdateHandle _handle{this};
    bool _stepsAfterPhysics = false;
};

}  // namespace fernwick
