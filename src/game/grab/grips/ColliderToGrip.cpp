/*
 * Exposes the required grip and the active flag that mark a collider.
 */
#include "game/grab/grips/ColliderToGrip.h"

namespace fernwick {

void ColliderToGrip::Describe(Schema<ColliderToGrip>& schema) {
    schema.Required("gripBase", &ColliderToGrip::_gripBase).Field("isActive", &ColliderToGrip::_isActive);
}

}  // namespace fernwick
