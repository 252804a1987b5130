#include "engine/physics/PhysicsBody.h"
#include "game/actors/body/ragdoll/ActorBone.h"
#include "game/actors/body/ragdoll/RagdollModule.h"
#include "game/actors/framework/Actor.h"
#include "game/aquarium/shark/AquariumSharkTransition.h"
#include "game/aquarium/zone/AquariumZone.h"
#include "game/grab/pickups/Pickup.h"
#include "game/spatial/distance/DistanceCheckAgent.h"

// What the shark takes an interest in floats while it is in the water, without gravity and slowed, and gets its own
// drag back as it leaves.

namespace fernwick {
namespace {

/// The drag of whatever floats in the water.
constexpr float FloatDrag = 2;

}  // namespace

void AquariumSharkTransition::Float(Pickup& pickup) {
    const Ref<PhysicsBody> body = pickup.RootBody();
    if (!body) return;
    const bool saved =
        std::ranges::any_of(_dragHistory, [&](const SavedDrag& entry) { return entry.pickup == &pickup; });
    // A second dip keeps what the first one saved.
    if (!saved) _dragHistory.push_back({&pickup, {body->Drag(), body->AngularDrag()}});
    body->SetUseGravity(false);
    body->SetDrag(FloatDrag);
    body->SetAngularDrag(FloatDrag);
}

void AquariumSharkTransition::FloatGuest(const DistanceCheckAgent& agent) {
    const Ref<Actor> actor = agent.Owner().GetComponentInParent<Actor>();
    const Ref<RagdollModule> ragdoll = actor ? actor->TryGetModule<RagdollModule>() : nullptr;
    if (!ragdoll) return;
    for (const Ref<ActorBone>& bone : ragdoll->Bones()) {
        if (bone && bone->Pickup()) Float(*bone->Pickup());
    }
}

// A guest carried in and let go there is given back the gravity that it had before it was taken up, which would sink
// it: it floats on as it did while it hung from the hand.
void AquariumSharkTransition::FloatGuestsInTheWater() {
    for (const Ref<DistanceCheckAgent>& agent : _aquariumZone->AgentsInArea()) {
        if (agent && IsActorType(*agent)) FloatGuest(*agent);
    }
}

void AquariumSharkTransition::Unfloat(Pickup& pickup) {
    const Ref<PhysicsBody> body = pickup.RootBody();
    if (!body) return;
    body->SetUseGravity(true);
    const auto saved =
        std::ranges::find_if(_dragHistory, [&](const SavedDrag& entry) { return entry.pickup == &pickup; });
    if (saved == _dragHistory.end()) return;
    body->SetDrag(saved->drag.x);
    body->SetAngularDrag(saved->drag.y);
    _dragHistory.erase(saved);
}

}  // namespace fernwick
