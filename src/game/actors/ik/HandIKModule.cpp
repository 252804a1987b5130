/*
 * Steers one chosen hand towards a target object through the animator's IK goals. BeginIK stores
 * the target and the hand and asks the fade to rise; the IK pass steps that fade and writes the
 * goal. The target is kept after EndIK, so that the hand can ease away from it.
 */
#include "game/actors/ik/HandIKModule.h"

#include "engine/animation/Animator.h"
#include "game/actors/animation/AnimatorModule.h"

namespace fernwick {
namespace {

using Self = HandIKModule;

}  // namespace

void HandIKModule::Describe(Schema<HandIKModule>& schema) {
    schema.Field("leftOffset", &Self::_leftOffset)
        .Field("rightOffset", &Self::_rightOffset)
        .Field("weightMultiplier", &Self::_weightMultiplier)
        .Field("weightLerpDuration", &Self::_weightLerpDuration);
}

void HandIKModule::Inject(Container& services) { services.Fill(_animatorModule); }

void HandIKModule::OnEnable() {
    ListenWhileEnabled(_animatorModule, &AnimatorModule::OnAnimatorIKAction, &Self::OnAnimatorIK);
}

void HandIKModule::BeginIK(Ref<SceneObject> target, HumanBone hand) {
    _target = std::move(target);
    _hand = hand;
    // The weight is not reset: a reach begun during a fade-out climbs from the value it had.
    _fade.isWanted = true;
}

void HandIKModule::OnAnimatorIK(int) {
    if (!_fade.Step(*_animatorModule->Animator(), _weightLerpDuration) || !_target) return;
    const bool left = _hand == HumanBone::LeftHand;
    MoveHand(_hand, left ? IKLimb::LeftHand : IKLimb::RightHand, left ? _leftOffset : _rightOffset);
}

void HandIKModule::MoveHand(HumanBone bone, IKLimb goal, Vec3 offset) {
    if (!_target) return;
    Animator& animator = *_animatorModule->Animator();
    const Ref<SceneObject> hand = animator.Bone(bone);
    // Without a hand bone the offset is taken along the world's axes.
    const Vec3 turned = hand ? hand->Rotation() * offset : offset;
    IKGoal& ik = animator.IK()[goal];
    ik.position = _target->Position() + turned;
    ik.positionWeight = _fade.weight * _weightMultiplier;
}

}  // namespace fernwick
