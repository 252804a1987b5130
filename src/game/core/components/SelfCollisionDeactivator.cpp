/*
 * Sets once, at start, whether pairs of colliders in its tree ignore each other. Colliders added
 * later are not covered by that pass.
 */
#include "game/core/components/SelfCollisionDeactivator.h"

#include "game/core/utilities/PhysicsUtilities.h"

namespace fernwick {

void SelfCollisionDeactivator::Describe(Schema<SelfCollisionDeactivator>& schema) {
    schema.Field("deactivate", &SelfCollisionDeactivator::_deactivate)
        .Field("checkInactiveColliders", &SelfCollisionDeactivator::_checkInactiveColliders)
        .Field("collisionDeactivateType", &SelfCollisionDeactivator::_collisionDeactivateType);
}

void SelfCollisionDeactivator::Start() {
    auto colliders = GetComponentsInChildren<Collider>(_checkInactiveColliders ? Inactive::Include : Inactive::Skip);
    if (_collisionDeactivateType == CollisionDeactivateType::AllChilds) {
        Utilities::IgnoreCollision(colliders, colliders, _deactivate);
    } else {
        // The search also returns the object's own colliders. Left in, they would be paired with
        // each other too, which this mode leaves alone.
        std::erase_if(colliders, [this](const Ref<Collider>& collider) { return &collider->Owner() == &Owner(); });
        Utilities::IgnoreCollision(GetComponents<Collider>(), colliders, _deactivate);
    }
}

}  // namespace fernwick
