/*
 * Reports moving bodies that enter a trigger as hits, with their velocity at that moment as both
 * the speed test and the impulse.
 */
#include "game/actors/body/hits/HitRecieverTrigger.h"

#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"

namespace fernwick {

void HitRecieverTrigger::Describe(Schema<HitRecieverTrigger>& schema) { schema.Extends<HitRecieverBase>(); }

void HitRecieverTrigger::OnTriggerEnter(Collider& other) {
    const Ref<RigidBody> body = other.AttachedRigidBody();
    if (!body || !HasHitSourceTag(body, other)) return;
    const Vec3 velocity = body->Velocity();
    if (Length(velocity) < _impulseTrigger) return;
    // A trigger gives no contact points, so the collider's centre serves.
    Hit({.gameObject = body->Owner(), .point = other.WorldBounds().center, .impulse = velocity});
}

}  // namespace fernwick
