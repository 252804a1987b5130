/*
 * Pulls each hand to its own target by writing IK goals from the animator's pass. Callers set the
 * public weights, which are the wanted values; the pass moves a private copy of each towards them
 * and gives those copies to Pull. Targets and weights are set separately, so a hand moves only
 * when it has both a target and a weight above 0.
 */
#include "game/actors/ik/HandsIKModule.h"

#include "engine/animation/Animator.h"
#include "game/actors/animation/AnimatorModule.h"

namespace fernwick {
namespace {

using Self = HandsIKModule;

}  // namespace

void HandsIKModule::Describe(Schema<HandsIKModule>& schema) {
    schema.Field("leftHandTarget", &Self::_leftHandTarget)
        .Field("rightHandTarget", &Self::_rightHandTarget)
        .Field("ignorePositionY", &Self::_ignorePositionY)
        .Field("weightLerpSpeed", &Self::_weightLerpSpeed);
}

void HandsIKModule::Inject(Container& services) { services.Fill(_animatorModule); }

void HandsIKModule::InitializeModule() {
    // The bones are looked up once and kept; Pull allows for a missing one.
    _leftHandBone = _animatorModule->Animator()->Bone(HumanBone::LeftHand);
    _rightHandBone = _animatorModule->Animator()->Bone(HumanBone::RightHand);
}

void HandsIKModule::OnEnable() {
    ListenWhileEnabled(_animatorModule, &AnimatorModule::OnAnimatorIKAction, &Self::OnAnimatorIK);
}

void HandsIKModule::SetLeftHandTarget(Ref<SceneObject> target) {
    // Only the wanted weights drop at once. The private copies glide down over later passes, so a
    // target given soon afterwards starts from what is left of them.
    if (!target) LeftHandPositionWeight = LeftHandRotationWeight = 0;
    _leftHandTarget = std::move(target);
}

void HandsIKModule::SetRightHandTarget(Ref<SceneObject> target) {
    if (!target) RightHandPositionWeight = RightHandRotationWeight = 0;
    _rightHandTarget = std::move(target);
}

void HandsIKModule::SetWeightToAll(float weight) {
    LeftHandPositionWeight = LeftHandRotationWeight = RightHandPositionWeight = RightHandRotationWeight = weight;
}

void HandsIKModule::OnAnimatorIK(int) {
    Animator& animator = *_animatorModule->Animator();
    // At the default speed a pass of 0.02 s moves a weight by up to 0.1, so going from 0 to 1
    // takes 0.2 s.
    const float step =
        (animator.UpdateMode() == AnimatorUpdateMode::Normal ? Time::DeltaTime() : Time::FixedStep) * _weightLerpSpeed;
    _leftHandPositionWeightLerp = MoveTowards(_leftHandPositionWeightLerp, LeftHandPositionWeight, step);
    _leftHandRotationWeightLerp = MoveTowards(_leftHandRotationWeightLerp, LeftHandRotationWeight, step);
    _rightHandPositionWeightLerp = MoveTowards(_rightHandPositionWeightLerp, RightHandPositionWeight, step);
    _rightHandRotationWeightLerp = MoveTowards(_rightHandRotationWeightLerp, RightHandRotationWeight, step);
    Pull(IKLimb::RightHand, _rightHandTarget, _rightHandBone, _rightHandPositionWeightLerp,
         _rightHandRotationWeightLerp);
    Pull(IKLimb::LeftHand, _leftHandTarget, _leftHandBone, _leftHandPositionWeightLerp, _leftHandRotationWeightLerp);
}

void HandsIKModule::Pull(IKLimb limb, const Ref<SceneObject>& target, const Ref<SceneObject>& bone,
                         float positionWeight, float rotationWeight) {
    // With no target the goal is not written at all, so the hand does not glide back from its old
    // target.
    if (!target) return;
    Vec3 position = target->Position();
    // With no bone to read the height from, the target's own height is used.
    if (_ignorePositionY && bone) position.y = bone->Position().y;
    _animatorModule->Animator()->IK()[limb] = {.position = position,
                                               .positionWeight = positionWeight,
                                               .rotation = target->Rotation(),
                                               .rotationWeight = rotationWeight};
}

}  // namespace fernwick
