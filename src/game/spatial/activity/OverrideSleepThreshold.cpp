/*
 * Writes one configured threshold to the physics bodies among its object's components, once, in
 * `Awake`; a later change to the field reaches no body.
 */
#include "game/spatial/activity/OverrideSleepThreshold.h"

#include "engine/physics/PhysicsBody.h"

namespace fernwick {

void OverrideSleepThreshold::Describe(Schema<OverrideSleepThreshold>& schema) {
    schema.Field("newThreshold", &OverrideSleepThreshold::_newThreshold);
}

void OverrideSleepThreshold::Awake() {
    for (PhysicsBody* body : GetComponents<PhysicsBody>()) body->SetSleepThreshold(_newThreshold);
}

}  // namespace fernwick
