/*
 * On each IK callback, writes both foot goals at full weight straight from the current bone poses,
 * raised to a floor and turned by an offset, with no pose carried over between callbacks.
 */
#include "game/actors/locomotion/LocomotionLegsHeightFixer.h"

#include "engine/animation/Animator.h"
#include "game/actors/animation/AnimatorModule.h"

namespace fernwick {

void LocomotionLegsHeightFixer::Describe(Schema<LocomotionLegsHeightFixer>& schema) {
    schema.Field("minLegHeight", &LocomotionLegsHeightFixer::_minLegHeight)
        .Field("leftRotationOffset", &LocomotionLegsHeightFixer::_leftRotationOffset)
        .Field("rightRotationOffset", &LocomotionLegsHeightFixer::_rightRotationOffset);
}

void LocomotionLegsHeightFixer::OnEnable() {
    if (_animatorModule->Animator()) {
        ListenWhileEnabled(_animatorModule, &AnimatorModule::OnAnimatorIKAction,
                           &LocomotionLegsHeightFixer::OnAnimatorIK);
    }
}

void LocomotionLegsHeightFixer::OnAnimatorIK(int) {
    // The lookup is repeated until an animator exists, then never again. A foot bone that is
    // missing at that point stays missing, and Lift skips it.
    if (!_isInitialized) {
        _animator = _animatorModule->Animator();
        if (!_animator) return;
        _leftFootBone = _animator->Bone(HumanBone::LeftFoot);
        _rightFootBone = _animator->Bone(HumanBone::RightFoot);
        _isInitialized = true;
    }
    if (!_animator) return;
    Lift(IKLimb::LeftFoot, _leftFootBone, _leftRotationOffset);
    Lift(IKLimb::RightFoot, _rightFootBone, _rightRotationOffset);
}

void LocomotionLegsHeightFixer::Lift(IKLimb limb, const Ref<SceneObject>& bone, Vec3 rotationOffset) {
    if (!bone) return;
    const float rootHeight = _animator->Owner().Position().y;
    const Vec3 foot = bone->Position();
    IKGoal& goal = _animator->IK()[limb];
    // With the root at 2 and a least height of 0.1, a foot at 2.04 goes to 2.1, while one at 2.3
    // stays where the animation has it.
    goal.position = {foot.x, rootHeight + Max(foot.y - rootHeight, _minLegHeight), foot.z};
    goal.positionWeight = 1;
    goal.rotation = bone->Rotation() * Euler(rotationOffset);
    goal.rotationWeight = 1;
}

}  // namespace fernwick
