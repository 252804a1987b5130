/*
 * Gathers the owners of touching colliders, listing an object once even if several colliders or
 * physics steps report it.
 */
#include "game/club/strobocubes/StrobocubeCollider.h"

#include "engine/physics/Collider.h"

namespace fernwick {

void StrobocubeCollider::Describe(Schema<StrobocubeCollider>& schema) { schema.NoSettings(); }

void StrobocubeCollider::OnTriggerStay(Collider& other) {
    const Ref<SceneObject> visitor = other.Owner();
    if (std::ranges::count(_objectsInZone, visitor) == 0) _objectsInZone.push_back(visitor);
}

}  // namespace fernwick
