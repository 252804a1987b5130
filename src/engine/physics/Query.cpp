/*
 * Finds the body, rigid body or object behind a hit; each getter returns null when the hit has no
 * collider.
 */
#include "engine/physics/Query.h"

#include "engine/physics/Collider.h"

namespace engine {

Ref<PhysicsBody> RaycastHit::GetBody() const { return collider ? collider->AttachedBody() : nullptr; }

Ref<RigidBody> RaycastHit::GetRigidBody() const { return collider ? collider->AttachedRigidBody() : nullptr; }

Ref<SceneObject> RaycastHit::GetObject() const { return collider ? &collider->BodyOrOwner() : nullptr; }

}  // namespace engine
