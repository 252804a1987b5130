#pragma once

#include "game/core/Game.h"

namespace fernwick {

class AnimatorModule;

/// Something that an editing tool refreshes when it gives an actor a new model.
class IActorCreatorUpdatable {
public:
    virtual void UpdateForNewModel() = 0;

protected:
    ~IActorCreatorUpdatable() = default;
};

/// Makes an animated bone follow a physical one, pose for pose, each relative to its parent: for a bone that the
/// mixer does not carry.
class CopyBonePhysics final : public Component, public IActorCreatorUpdatable {
public:
    static void Describe(Schema<CopyBonePhysics>& schema);

    Ref<SceneObject> AnimBone() const { return _animBone; }
    void SetRotationOffset(Vec3 degrees) { _rotationOffset = degrees; }
    void SetScale(Vec3 scale) { _scale = scale; }
    void UpdateTransform();
    /// Puts the physical parent where the animated one is.
    void UpdateForNewModel() override;

private:
    void Inject(Container& services) override;
    void Start() override;
    void LateUpdate() override;
    bool AnimatesInPhysics() const;
    Routine AfterPhysicsRoutine();

    Ref<SceneObject> _animBone;
    Ref<SceneObject> _animBoneParent;
    Ref<SceneObject> _physBone;
    Ref<SceneObject> _physBoneParent;
    Vec3 _rotationOffset;  ///< Degrees, turned after the copied rotation.
    Vec3 _scale{1};

    Ref<AnimatorModule> _animatorModule;
    RoutineHandle _afterPhysics;
};

}  // namespace fernwick
