/*
 * Aims both hands at points fixed to an origin object by writing position and rotation goals
 * during the animator's IK pass. BeginIK stores the origin and asks the fade to rise; each pass
 * then steps the fade and weighs each hand by how near its animated pose already is. EndIK leaves
 * the origin in place, so goals can still be written while the weight falls.
 */
#include "game/actors/ik/HandCageIKModule.h"

#include "engine/animation/Animator.h"
#include "game/actors/animation/AnimatorModule.h"

namespace fernwick {
namespace {

using Self = HandCageIKModule;

}  // namespace

void HandCageIKModule::Describe(Schema<HandCageIKModule>& schema) {
    schema.Field("leftOffset", &Self::_leftOffset)
        .Field("rightOffset", &Self::_rightOffset)
        .Field("leftRotationOffset", &Self::_leftRotationOffset)
        .Field("rightRotationOffset", &Self::_rightRotationOffset)
        .Field("distanceRange", &Self::_distanceRange)
        .Field("weightLerpDuration", &Self::_weightLerpDuration);
}

void HandCageIKModule::Inject(Container& services) { services.Fill(_animatorModule); }

void HandCageIKModule::OnEnable() {
    ListenWhileEnabled(_animatorModule, &AnimatorModule::OnAnimatorIKAction, &Self::OnAnimatorIK);
}

void HandCageIKModule::BeginIK(Ref<SceneObject> point) {
    _origin = std::move(point);
    _fade.isWanted = true;
}

void HandCageIKModule::OnAnimatorIK(int) {
    // The fade is stepped before the origin is tested, so the weight keeps moving even when there
    // is no origin.
    if (!_fade.Step(*_animatorModule->Animator(), _weightLerpDuration) || !_origin) return;
    MoveHand(HumanBone::LeftHand, IKLimb::LeftHand, _leftOffset, _leftRotationOffset);
    MoveHand(HumanBone::RightHand, IKLimb::RightHand, _rightOffset, _rightRotationOffset);
}

void HandCageIKModule::MoveHand(HumanBone bone, IKLimb goal, Vec3 offset, Vec3 rotationOffset) {
    if (!_origin) return;
    Animator& animator = *_animatorModule->Animator();
    const Ref<SceneObject> hand = animator.Bone(bone);
    if (!hand) return;
    const Vec3 target = _origin->TransformPoint(offset);
    const Vec3 local = _origin->InverseTransformPoint(hand->Position());
    // Only a hand above the point, or short of it, is the farther from it for that.
    const Vec3 distance{std::abs(offset.x - local.x), std::max(0.f, local.y - offset.y),
                        std::max(0.f, offset.z - local.z)};
    const float span = _distanceRange.y - _distanceRange.x;
    // With the default range a gap of 0.13 m gives 1 - 0.07 / 0.14 = 0.5, and two such gaps
    // multiply to 0.25. A range whose ends meet or cross gives 1 at any distance, which also
    // avoids a division by zero.
    const auto factor = [&](float d) { return 1 - Clamp01(span > 0 ? (d - _distanceRange.x) / span : 0.f); };
    const float weight = factor(distance.y) * factor(distance.x) * factor(distance.z) * _fade.weight;
    animator.IK()[goal] = {.position = {target.x, hand->Position().y, target.z},
                           .positionWeight = weight,
                           .rotation = _origin->Rotation() * Euler(rotationOffset),
                           .rotationWeight = weight};
}

}  // namespace fernwick
