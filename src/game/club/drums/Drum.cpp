/*
 * Answers strikes with a sound and a short tween. A drum brings the force to the range 0 to 1,
 * shapes it with a curve, and lets one tween drive its four parts between their rest and full
 * poses; Awake stores the joints' poses, so it must run before the first hit. A cymbal instead
 * punches the scale of its whole object. The stick only prepares its body for collisions.
 */
#include "game/club/drums/Drum.h"

#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Tweens.h"

namespace fernwick {

void Drum::Describe(Schema<Drum>& schema) {
    using Self = Drum;
    schema.Required("mainDrumPoint", &Self::_mainDrumPoint)
        .Required("upJoint", &Self::_upJoint)
        .Required("middleJoint", &Self::_middleJoint)
        .Required("botJoint", &Self::_botJoint)
        .Required("upJointLowerPoint", &Self::_upJointLowerPoint)
        .Required("botJointLowerPoint", &Self::_botJointLowerPoint)
        .Field("middleJointMaxScale", &Self::_middleJointMaxScale)
        .Field("mainDrumMaxScale", &Self::_mainDrumMaxScale)
        .Field("forceInfluenceCurve", &Self::_forceInfluenceCurve)
        .Field("forceDetectLimits", &Self::_forceDetectLimits)
        .Required("hitSound", &Self::_hitSound)
        .Field("hitDuration", &Self::_hitDuration)
        .Method("PlayHit", &Self::PlayHit);
}

void Drum::Awake() {
    _upJointStartPos = _upJoint->LocalPosition();
    _botJointStartPos = _botJoint->LocalPosition();
    // Local positions are compared as they stand, so each lower point needs the same parent as its
    // joint.
    _upJointMaxPos = _upJointLowerPoint->LocalPosition();
    _botJointMaxPos = _botJointLowerPoint->LocalPosition();
}

void Drum::PlayHit(float strength) {
    // HitAnimation undoes this mapping: with limits 2 and 6, a strength of 0.5 becomes a force of
    // 4 and then 0.5 again.
    HitAnimation(Lerp(_forceDetectLimits.x, _forceDetectLimits.y, Clamp01(strength)));
}

void Drum::HitAnimation(float force) {
    const Vec2 limits = _forceDetectLimits;
    // Equal limits would divide by zero, so they count as the weakest strike.
    const float t = limits.x == limits.y ? 0.0f : Clamp01((force - limits.x) / (limits.y - limits.x));
    const float strength = _forceInfluenceCurve.Evaluate(t);
    _audioManager->PlaySound(_hitSound, Owner().Position());
    // Two tweens running at once would both write the same parts.
    _hitTweener.Kill();
    // Out and back within the one tween, so that the drum always comes to rest as it was.
    _hitTweener = Tweens::Custom(this, _hitDuration, [this, strength](float c) {
        // The sine rises to 1 halfway through and falls back to 0. The clamp holds a curve value
        // above 1 at the full pose: a value of 2 gets there at a sixth of the time and stays until
        // five sixths.
        const float a = Clamp01(std::sin(c * Pi) * strength);
        _mainDrumPoint->SetLocalScale(Lerp(Vec3(1), _mainDrumMaxScale, a));
        _middleJoint->SetLocalScale(Lerp(Vec3(1), _middleJointMaxScale, a));
        _upJoint->SetLocalPosition(Lerp(_upJointStartPos, _upJointMaxPos, a));
        _botJoint->SetLocalPosition(Lerp(_botJointStartPos, _botJointMaxPos, a));
    });
}

void DrumDisk::Describe(Schema<DrumDisk>& schema) {
    using Self = DrumDisk;
    schema.Required("hitSound", &Self::_hitSound)
        .Field("wobblePunchScale", &Self::_wobblePunchScale)
        .Field("wobblePunchDuration", &Self::_wobblePunchDuration)
        .Field("wobbleVibrato", &Self::_wobbleVibrato)
        .Field("wobbleElasticity", &Self::_wobbleElasticity)
        .Method("PlayHit", &Self::PlayHit);
}

void DrumDisk::PlayHit(float strength) {
    if (_hitSound && _audioManager) _audioManager->PlaySound(_hitSound, Owner().Position());
    PlayTapWobble(Clamp01(strength));
}

void DrumDisk::PlayTapWobble(float strength) {
    // Finishes a wobble still under way, so that quick hits do not build on a half-punched scale.
    Tweens::Complete(Owner());
    const float punch = _wobblePunchScale * strength;
    Tweens::PunchScale(Owner(), Vec3(punch), _wobblePunchDuration, _wobbleVibrato, _wobbleElasticity);
}

void DrumStick::Describe(Schema<DrumStick>& schema) { schema.Required("rigidbody", &DrumStick::_rigidbody); }

void DrumStick::Awake() {
    // Doubles the larger of the body's own count and the global one: 6 and 10 give 20.
    _rigidbody->SetSolverIterations(2 * std::max(_rigidbody->SolverIterations(), Physics::SolverIterations()));
    // A fast stick could otherwise pass through a thin surface between two physics steps.
    _rigidbody->SetContinuous(true);
}

void DrumsLogic::Describe(Schema<DrumsLogic>& schema) { schema.Field("drums", &DrumsLogic::_drums); }

void DrumSurfaceTag::Describe(Schema<DrumSurfaceTag>& schema) { schema.NoSettings(); }

}  // namespace fernwick
