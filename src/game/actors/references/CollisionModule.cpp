/*
 * Sets the body's solver iterations to one on waking; `Awake` uses the body unchecked, so it is
 * required.
 */
#include "game/actors/references/CollisionModule.h"

#include "engine/physics/RigidBody.h"

namespace fernwick {

void CollisionModule::Describe(Schema<CollisionModule>& schema) {
    schema.Extends<ActorModule>().Required("rb", &CollisionModule::_rb);
}

void CollisionModule::Awake() { _rb->SetSolverIterations(1); }

}  // namespace fernwick
