#pragma once

#include "engine/animation/ik/BodyIK.h"
#include "game/core/Game.h"

namespace engine {
class Animator;
}

namespace fernwick {

class AnimatorModule;

/// Keeps both feet at least `minLegHeight` above the avatar's root, and turns each by an offset of its own.
class LocomotionLegsHeightFixer final : public Component {
public:
    static void Describe(Schema<LocomotionLegsHeightFixer>& schema);

private:
    void Inject(Container& services) override { services.Fill(_animatorModule); }
    void OnEnable() override;
    void OnAnimatorIK(int layer);
    void Lift(IKLimb limb, const Ref<SceneObject>& bone, Vec3 rotationOffset);

    float _minLegHeight = 0;    ///< Metres above the avatar's root.
    Vec3 _leftRotationOffset;   ///< Degrees.
    Vec3 _rightRotationOffset;  ///< Degrees.

    Ref<AnimatorModule> _animatorModule;
    Ref<Animator> _animator;
    Ref<SceneObject> _leftFootBone, _rightFootBone;
    bool _isInitialized = false;
};

}  // namespace fernwick
