/*
 * Feeds a hand body's collisions to the inherited impact handling, where the hand type decides the
 * flag given to DoHit.
 */
#include "game/grab/rig/HandPhysical.h"

namespace fernwick {

void HandPhysical::Describe(Schema<HandPhysical>& schema) {
    schema.Extends<HitImpactBase>().Field("handType", &HandPhysical::_handType);
}

void HandPhysical::OnCollisionEnter(const Collision& collision) {
    CollisionEnter(collision);
    DoHit(collision, _handType != HandType::None);
}

}  // namespace fernwick
