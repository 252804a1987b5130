/*
 * Switches a body between kinematic and dynamic, and keeps one count of such switches across all
 * rigid bodies.
 */
#include "engine/physics/RigidBody.h"

#include <atomic>

#include "engine/physics/KinematicSwitches.h"

namespace engine {
namespace {

std::atomic<uint32_t> Switches{0};

}  // namespace

uint32_t KinematicSwitches() { return Switches.load(std::memory_order_relaxed); }

void RigidBody::Describe(Schema<RigidBody>& schema) {
    schema.Extends<PhysicsBody>()
        .Field("kinematic", &RigidBody::_kinematic)
        .Method("SetKinematic", &RigidBody::SetKinematic);
}

void RigidBody::SetKinematic(bool kinematic) {
    // Asking for the state it already has neither raises the count nor reaches ApplyFilter.
    if (std::exchange(_kinematic, kinematic) == kinematic) return;
    Switches.fetch_add(1, std::memory_order_relaxed);
    ApplyFilter();
}

}  // namespace engine
