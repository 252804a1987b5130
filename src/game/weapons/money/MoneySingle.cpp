/*
 * Runs a pooled bill's life from enabling to switching itself off. Each enabling starts the
 * lifetime routine afresh, while LeavePack runs a second, shorter one that suspends collisions.
 */
#include "game/weapons/money/MoneySingle.h"

#include "engine/physics/RigidBody.h"

namespace fernwick {

namespace {
constexpr float LeavingSeconds = 0.1f;
}  // namespace

void MoneySingle::Describe(Schema<MoneySingle>& schema) {
    using Self = MoneySingle;
    schema.Field("deactivateDelay", &Self::_deactivateDelay)
        .Field("scaleDownDuration", &Self::_scaleDownDuration)
        .Field("gravity", &Self::_gravity);
}

void MoneySingle::Awake() {
    _colliders = GetComponentsInChildren<Collider>();
    _rigidbody = GetComponent<RigidBody>();
}

void MoneySingle::OnEnable() {
    // A reused bill must not carry on with an earlier countdown.
    _lifetime.Stop();
    _lifetime = StartRoutine(Lifetime());
}

void MoneySingle::OnDisable() {
    _lifetime.Stop();
    _leaving.Stop();
    // Stopping `_leaving` may cut it off before it restores collisions, so they are restored here
    // for the next use.
    if (_rigidbody) _rigidbody->SetDetectCollisions(true);
}

void MoneySingle::LeavePack() {
    if (!_rigidbody || !IsActiveAndEnabled()) return;
    _rigidbody->SetDetectCollisions(false);
    _leaving.Stop();
    _leaving = StartRoutine(TouchAgainSoon());
}

Routine MoneySingle::TouchAgainSoon() {
    co_await Seconds(LeavingSeconds);
    if (_rigidbody) _rigidbody->SetDetectCollisions(true);
}

// The pull is an acceleration times the step, as the bill has always had it: a light nudge rather than a second g.
void MoneySingle::FixedUpdate() {
    // With a gravity of 1 and a step of 0.02 s this adds 0.196 m/s².
    if (_rigidbody && _rigidbody->IsDynamic())
        _rigidbody->AddForce(Vector::Down * 9.8f * _gravity * Time::DeltaTime(), ForceMode::Acceleration);
}

Routine MoneySingle::Lifetime() {
    co_await Seconds(_deactivateDelay);
    // Read after the wait, so a scale set at launch is the one that shrinks: after a quarter of
    // the duration, 0.75 of it is left.
    const Vec3 from = Owner().LocalScale();
    for (float elapsed = 0; elapsed < _scaleDownDuration;) {
        elapsed += Time::DeltaTime();
        Owner().SetLocalScale(from * (1 - Clamp01(elapsed / Max(_scaleDownDuration, 1e-5f))));
        co_await NextFrame();
    }
    Owner().SetLocalScale(Vector::Zero);
    Owner().SetActive(false);
}

}  // namespace fernwick
