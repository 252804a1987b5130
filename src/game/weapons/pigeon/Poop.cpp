/*
 * Runs a dropping's life as one timed routine. Initialize restores it and starts the long wait,
 * the first collision swaps that for the short one, and when a wait ends the object shrinks to
 * nothing and is deactivated. _despawnRoutine holds the one wait in progress. Initialize must come
 * after activation, since an inactive owner gets no routine.
 */
#include "game/weapons/pigeon/Poop.h"

#include "engine/base/Random.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/renderers/Renderer.h"

namespace fernwick {

namespace {
const PropertyId OffsetId("_Offset");
}

void Poop::Describe(Schema<Poop>& schema) {
    using Self = Poop;
    schema.Field("scaleRoot", &Self::_scaleRoot)
        .Field("renderer", &Self::_renderer)
        .Field("destroyTime", &Self::_destroyTime)
        .Field("scaleDuration", &Self::_scaleDuration)
        .Field("stickyDuration", &Self::_stickyDuration);
}

void Poop::Awake() {
    _rigidbody = GetComponent<RigidBody>();
    _collider = GetComponentInChildren<Collider>();
    if (!_scaleRoot) _scaleRoot = Owner();
    // Taken once, before any shrinking: Despawn leaves the scale at zero, and Initialize needs the
    // full size back.
    _initialScale = _scaleRoot->LocalScale();
}

void Poop::OnDisable() {
    _despawnRoutine.Stop();
    OnDisabled();
}

void Poop::Initialize() {
    _wasCollided = false;
    _scaleRoot->SetLocalScale(_initialScale);
    if (_rigidbody) {
        _rigidbody->SetVelocity({});
        _rigidbody->SetAngularVelocity({});
    }
    if (_renderer) _renderer->Properties().SetFloat(OffsetId, Random::Range(0.0f, 100.0f));
    RestartDespawn(_destroyTime);
}

void Poop::OnCollisionEnter(const Collision& collision) {
    // A bounce or second contact neither raises the event again nor prolongs the wait.
    if (_wasCollided) return;
    _wasCollided = true;
    // It splats where it lands rather than skidding on at the speed it fell.
    if (_rigidbody) {
        _rigidbody->SetVelocity({});
        _rigidbody->SetAngularVelocity({});
    }
    OnFirstCollision(collision);
    RestartDespawn(_stickyDuration);
}

void Poop::RestartDespawn(float delay) {
    _despawnRoutine.Stop();
    if (Owner().IsActive()) _despawnRoutine = StartRoutine(Despawn(delay));
}

Routine Poop::Despawn(float delay) {
    co_await Seconds(delay);
    const Vec3 from = _scaleRoot->LocalScale();
    for (float elapsed = 0; elapsed < _scaleDuration;) {
        elapsed += Time::DeltaTime();
        // Worked out from the starting scale, not the last frame's: 0.1 seconds into a shrink of
        // 0.5, 0.8 of it is left.
        _scaleRoot->SetLocalScale(from * (1 - Clamp01(elapsed / Max(_scaleDuration, 1e-5f))));
        co_await NextFrame();
    }
    _scaleRoot->SetLocalScale(Vector::Zero);
    Owner().SetActive(false);
}

}  // namespace fernwick
