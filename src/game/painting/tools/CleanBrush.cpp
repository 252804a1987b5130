/*
 * Spins the bristles on each fixed step and plays the spray while the brush is in use. When the
 * pickup is let go, it stops the effects, turns the colliders back on and eases the head to the
 * rest pose that Awake recorded.
 */
#include "game/painting/tools/CleanBrush.h"

#include "engine/scene/Tweens.h"
#include "game/grab/pickups/Pickup.h"

namespace fernwick {

namespace {
constexpr float ReturnSeconds = 0.5f;
}  // namespace

void CleanBrush::Describe(Schema<CleanBrush>& schema) {
    schema.Required("clearPoint", &CleanBrush::_clearPoint)
        .Required("rotatePoint", &CleanBrush::_rotatePoint)
        .Required("whirlPoint", &CleanBrush::_whirlPoint)
        .Field("whirlSpeed", &CleanBrush::_whirlSpeed)
        .Field("clearColliders", &CleanBrush::_clearColliders)
        .Field("trailRenderer", &CleanBrush::_trailRenderer)
        .Required("clearFx", &CleanBrush::_clearFx);
}

void CleanBrush::Awake() {
    _pickup = GetComponent<Pickup>();
    // The pose joins two objects: the position is the head's and the rotation is that of the part
    // that tilts it. OnUngrabbed gives each half back to its own object.
    _defaultPos = {_clearPoint->LocalPosition(), _rotatePoint->LocalRotation()};
    StopEffects();
}

void CleanBrush::OnEnable() { ListenWhileEnabled(_pickup, &Pickup::OnUngrabbed, &CleanBrush::OnUngrabbed); }

void CleanBrush::Use() {
    _isActive = true;
    _clearFx->Play();
}

void CleanBrush::Stop() {
    _isActive = false;
    _clearFx->Stop();
}

void CleanBrush::ExcludeCollidersState(bool state) {
    for (const Ref<Collider>& collider : _clearColliders) collider->SetEnabled(!state);
}

void CleanBrush::FixedUpdate() {
    if (!_isActive) return;
    // Turns a second become degrees a step: at a speed of 2 and a step of 0.02 s this is 360 * 2 *
    // 0.02 = 14.4 degrees.
    const Quat turn = Euler(0, 0, 360 * _whirlSpeed * Time::FixedStep);
    _whirlPoint->SetLocalRotation(_whirlPoint->LocalRotation() * turn);
}

void CleanBrush::OnUngrabbed() {
    StopEffects();
    // Brings the colliders back whatever ExcludeCollidersState was last told.
    ExcludeCollidersState(false);
    Tweens::LocalMove(*_clearPoint, _defaultPos.position, ReturnSeconds);
    Tweens::LocalRotate(*_rotatePoint, _defaultPos.rotation, ReturnSeconds);
}

void CleanBrush::StopEffects() {
    if (_trailRenderer) _trailRenderer->SetEmitting(false);
    _clearFx->Stop();
}

}  // namespace fernwick
