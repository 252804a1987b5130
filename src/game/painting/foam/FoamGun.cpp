/*
 * Turns a held trigger into a stream of foam. The regular update ramps the power up or down and
 * passes it to Shoot, which decides by power and elapsed time whether to launch one pooled piece.
 * The fixed update pushes the gun's body in proportion to the same power. Power outlives the
 * trigger for a moment, so foam and recoil fade out after release.
 */
#include "game/painting/foam/FoamGun.h"

#include "engine/base/Random.h"
#include "engine/scene/Tweens.h"
#include "game/core/sound/components/TriggerPressAudio.h"
#include "game/core/update/PersistentUpdateService.h"
#include "game/painting/foam/Foam.h"
#include "game/painting/foam/FoamManager.h"

namespace fernwick {

namespace {
// Also keeps the squared power in Shoot's division away from zero.
constexpr float MinShotPower = 0.1f;
constexpr float Silent = 0.01f;
constexpr float PuffSeconds = 0.1f;
}  // namespace

void FoamGun::Describe(Schema<FoamGun>& schema) {
    schema.Required("barrel", &FoamGun::_barrel)
        .Required("fireRate", &FoamGun::_fireRate)
        .Field("impulse", &FoamGun::_impulse)
        .Field("startShootScale", &FoamGun::_startShootScale)
        .Field("handForceImpulse", &FoamGun::_handForceImpulse)
        .Field("forceOffsetHorizontalStrength", &FoamGun::_forceOffsetHorizontalStrength)
        .Field("forceOffsetVerticalStrength", &FoamGun::_forceOffsetVerticalStrength)
        .Field("powerRampSpeed", &FoamGun::_powerRampSpeed)
        .Field("foamSource", &FoamGun::_foamSource);
}

void FoamGun::Inject(Container& services) { services.Fill(_foamManager, _updates); }

void FoamGun::OnEnable() {
    _updates->RegisterUpdate(PersistentUpdateType::Regular, {this, &FoamGun::UpdateStep}, _updateHandle, true);
    _updates->RegisterUpdate(PersistentUpdateType::Fixed, {this, &FoamGun::FixedUpdateStep}, _fixedUpdateHandle, true);
    _updates->RegisterUpdate(PersistentUpdateType::Late, {this, &FoamGun::LateUpdateStep}, _lateUpdateHandle, true);
}

void FoamGun::OnDisable() {
    _updates->RemoveUpdate(PersistentUpdateType::Regular, _updateHandle);
    _updates->RemoveUpdate(PersistentUpdateType::Fixed, _fixedUpdateHandle);
    _updates->RemoveUpdate(PersistentUpdateType::Late, _lateUpdateHandle);
}

void FoamGun::UpdateStep(float deltaTime) {
    // At a ramp speed of 8, going from rest to full power takes 0.125 s.
    _power = MoveTowards(_power, _active ? 1.0f : 0.0f, _powerRampSpeed * deltaTime);
    Shoot(_power);
}

void FoamGun::Shoot(float power) {
    _lastPower = power;
    if (power < MinShotPower) {
        if (_isPlayingSound) StopSound();
        return;
    }
    const float now = Time::Now();
    // The wait grows with the inverse square of the power: at 20 pieces a second it is 0.05 s at
    // full power and 0.2 s at half.
    if (_lastTimeShoot > now - 1 / (_fireRate * power * power)) return;

    Foam& piece = _foamManager->GetFoamPiece();
    SceneObject& object = piece.Owner();
    // Read before the next line shrinks the piece: GetFoamPiece has just put it back to its base
    // scale, which the tween must return to.
    const Vec3 restScale = object.LocalScale();
    object.SetLocalScale(Vec3(_startShootScale));
    object.SetWorldPose(_barrel->WorldPose());
    piece.Rigidbody()->Teleport(_barrel->WorldPose());
    // At full power and strengths of 10, the spread along each axis is at most 0.1 m/s, beside 5
    // m/s forward.
    const Vec3 kick = _barrel->Forward() * _impulse * power +
                      _barrel->Right() * Random::Range(-1.0f, 1.0f) * power / _forceOffsetHorizontalStrength +
                      _barrel->Up() * Random::Range(-1.0f, 1.0f) * power / _forceOffsetVerticalStrength;
    piece.Rigidbody()->AddForce(kick, ForceMode::VelocityChange);
    _scaleTweener = Tweens::Scale(object, restScale, PuffSeconds).OnComplete([object = Ref(object), restScale] {
        if (object) object->SetLocalScale(restScale);
    });
    _lastTimeShoot = now;
    _isPlayingSound = true;
}

void FoamGun::FixedUpdateStep(float deltaTime) {
    if (!IsActive() || !_rigidbody) return;
    // Scaled by the step, so the push per second does not depend on the physics rate.
    _rigidbody->AddForce(Owner().Right() * _handForceImpulse * _power * deltaTime, ForceMode::Impulse);
}

void FoamGun::LateUpdateStep(float) {
    if (_isPlayingSound && _lastPower <= Silent) StopSound();
}

void FoamGun::StopSound() {
    if (_foamSource) _foamSource->StopImmediate();
    _isPlayingSound = false;
}

}  // namespace fernwick
