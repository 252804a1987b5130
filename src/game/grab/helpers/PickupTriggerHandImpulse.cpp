/*
 * Pushes the pickup's root body with a single impulse, or does nothing when it has none.
 */
#include "game/grab/helpers/PickupTriggerHandImpulse.h"

namespace fernwick {

void PickupTriggerHandImpulse::Describe(Schema<PickupTriggerHandImpulse>& schema) {
    schema.Field("handImpulse", &PickupTriggerHandImpulse::_handImpulse);
}

// The direction's length counts: with an impulse of 3, a direction of length 2 gives 6 newton
// seconds.
void PickupTriggerHandImpulse::HandImpulse(Vec3 direction, std::optional<Vec3> fromPosition) {
    if (const Ref<PhysicsBody> body = _pickup->RootBody())
        body->AddForceAtPosition(direction * _handImpulse, fromPosition.value_or(body->WorldCenterOfMass()),
                                 ForceMode::Impulse);
}

}  // namespace fernwick
