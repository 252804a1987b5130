/*
 * Passes each hit on unchanged, and at once, to the listeners of an event that content can also
 * fill.
 */
#include "game/painting/water/WaterHitReciever.h"

namespace fernwick {

void WaterHitReciever::Describe(Schema<WaterHitReciever>& schema) { schema.Field("onHit", &WaterHitReciever::OnHit); }

void WaterHitReciever::RecieveWater(Ref<RigidBody> body, Vec3 point, Vec3 direction, float force) {
    OnHit(body, point, direction, force);
}

}  // namespace fernwick
