/*
 * Turns changes to a component's settings into a single queued request, which the PhysicsSystem
 * later answers by calling Sync.
 */
#include "engine/physics/PhysicsComponent.h"

#include "engine/physics/PhysicsSystem.h"

namespace engine {

physics::World& PhysicsComponent::Simulation() { return GetSystem<PhysicsSystem>().GetWorld(); }

void PhysicsComponent::SyncAll() { GetSystem<PhysicsSystem>().Sync(); }

void PhysicsComponent::RequestSync() {
    _settingsChanged = true;
    RequestSyncOfPose();
}

void PhysicsComponent::RequestSyncOfPose() {
    // The flag keeps a component from being queued twice; the system clears it just before it
    // calls Sync.
    if (!std::exchange(_syncRequested, true)) GetSystem<PhysicsSystem>().QueueSync(*this);
}

bool PhysicsComponent::Refuse(std::string_view what) const {
    Log::Error("Physics refused a {} that is not finite, for {}", what, Owner().Path());
    return false;
}

void PhysicsComponent::ChangeBound(float& setting, float value, std::string_view what) {
    // NaN is refused and leaves the setting as it was, while infinity passes; writing the value
    // already held requests nothing.
    if (std::isnan(value) ? Refuse(what) : std::exchange(setting, value) != value) RequestSync();
}

}  // namespace engine
