/*
 * Weighs each collision's impulse against a limit, breaks the object when it is exceeded, and then
 * passes the blow on to whatever body it struck.
 */
#include "game/props/breakables/BreakOnCollision.h"

#include "game/player/damage/HitParam.h"
#include "game/props/breakables/UnbreakableTag.h"

namespace fernwick {

void BreakOnCollision::Describe(Schema<BreakOnCollision>& schema) {
    schema.Field("breakForce", &BreakOnCollision::_breakForce)
        .Field("breakPartsForceMultiplier", &BreakOnCollision::_breakPartsForceMultiplier)
        .Field("breakPartsRadius", &BreakOnCollision::_breakPartsRadius)
        .Field("forceMultiplier", &BreakOnCollision::_forceMultiplier);
}

void BreakOnCollision::Awake() {
    _breakable = GetComponent<Breakable>();
    _rigidbody = GetComponent<RigidBody>();
}

void BreakOnCollision::OnCollisionEnter(const Collision& collision) {
    const float impulse = Length(collision.impulse);
    // The limit itself is survived: with a break force of 1 and a multiplier of 2, an impulse of 2
    // does nothing and 2.5 breaks.
    if (impulse <= _breakForce * _forceMultiplier || _breakable->IsBreaked()) return;
    if (UnbreakableTag::Covers(*collision.otherCollider)) return;

    _breakable->Break(collision.points[0].point, impulse * _breakPartsForceMultiplier, _breakPartsRadius);
    // Break may refuse, so the state is asked again: only an object that really broke hurts what
    // it hit.
    if (_breakable->IsBreaked()) HitWhatItBrokeOn(collision);
}

void BreakOnCollision::HitWhatItBrokeOn(const Collision& collision) {
    const Ref<RigidBody> body = collision.OtherRigidBody();
    // Static scenery has no body and many bodies have no receiver; both end here quietly.
    const Ref<IHitReceiver> receiver = body ? body->GetComponent<IHitReceiver>() : nullptr;
    if (!receiver) return;
    receiver->Hit({.gameObject = Owner(),
                   .impactType = ImpactType::Breakable,
                   .point = collision.points[0].point,
                   .impulse = collision.impulse,
                   .ignoreCooldown = true,
                   .isPlayerCaused = _grabHistory->IsPhysicItemInGrabHistory(_rigidbody)});
}

}  // namespace fernwick
