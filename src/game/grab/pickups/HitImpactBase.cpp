/*
 * Sorts a body's contacts by the strength of their impulse, reports the hard ones through `Hit`,
 * and can push the body back.
 */
#include "game/grab/pickups/HitImpactBase.h"

namespace fernwick {

namespace {
constexpr float HitCooldown = 0.2f;
}

void HitImpactBase::Describe(Schema<HitImpactBase>& schema) {
    schema.Field("rigidbody", &HitImpactBase::_rigidbody)
        .Field("articulationBody", &HitImpactBase::_articulationBody)
        .Field("hitImpulseThreshold", &HitImpactBase::_hitImpulseThreshold)
        .Field("hitFeedbackFactor", &HitImpactBase::_hitFeedbackFactor);
}

Ref<PhysicsBody> HitImpactBase::Body() const {
    if (_rigidbody) return _rigidbody;
    return _articulationBody;
}

void HitImpactBase::DoHit(const Collision& collision, bool feedback) {
    // Squares are compared, so no root is taken, and an impulse exactly at the threshold counts as
    // soft. Soft contacts leave before the cooldown is touched and never delay a hard one.
    if (LengthSquared(collision.impulse) <= Square(_hitImpulseThreshold)) return;
    if (Time::Now() <= _lastHitTime + HitCooldown) return;
    _lastHitTime = Time::Now();
    Hit(collision);

    const Ref<PhysicsBody> body = Body();
    if (feedback && body)
        body->AddForceAtPosition(collision.impulse * _hitFeedbackFactor, collision.points[0].point, ForceMode::Impulse);
}

}  // namespace fernwick
