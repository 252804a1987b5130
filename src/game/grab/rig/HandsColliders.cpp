/*
 * Gathers the colliders below two parents once, in Awake, and makes them ignore the colliders
 * passed in. Colliders added below the parents later are not in the list.
 */
#include "game/grab/rig/HandsColliders.h"

namespace fernwick {

void HandsColliders::Describe(Schema<HandsColliders>& schema) {
    schema.Field("leftHand", &HandsColliders::_leftHand)
        .Field("rightHand", &HandsColliders::_rightHand)
        .Field("leftHandCollidersParent", &HandsColliders::_leftHandCollidersParent)
        .Field("rightHandCollidersParent", &HandsColliders::_rightHandCollidersParent);
}

void HandsColliders::Awake() {
    for (const SceneObject* parent : {_leftHandCollidersParent.Get(), _rightHandCollidersParent.Get()}) {
        if (parent) std::ranges::copy(parent->GetComponentsInChildren<Collider>(), std::back_inserter(_handColliders));
    }
}

void HandsColliders::IgnoreCollision(Collider& collider) const {
    for (Collider* handCollider : _handColliders) {
        if (handCollider) handCollider->IgnoreCollision(collider);
    }
}

// Works pair by pair: 20 hand colliders and 3 given ones make 60 calls, so this suits setup better
// than every frame.
void HandsColliders::IgnoreCollision(std::span<const Ref<Collider>> colliders) const {
    for (Collider* collider : colliders) {
        if (collider) IgnoreCollision(*collider);
    }
}

}  // namespace fernwick
