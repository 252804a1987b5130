/*
 * Swaps the physics materials of a guest's colliders as its body enters and leaves a slide zone.
 * Shortly after initialization a routine gathers the colliders, records each one's own material
 * and then registers for the zone's enter and leave events. Both handlers end in
 * UpdatePhysicMaterial, which relies on the collider and material lists staying in step.
 */
#include "game/minigames/bowling/ball/BowlingSlideModule.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/RigidBody.h"
#include "game/actors/body/ragdoll/ActorBone.h"
#include "game/actors/body/ragdoll/RagdollModule.h"
#include "game/actors/references/BodyReferencesModule.h"
#include "game/spatial/distance/DistanceCheckAgent.h"
#include "game/spatial/distance/DistanceCheckSystem.h"

namespace fernwick {

namespace {
constexpr float SettleDelay = 0.1f;  ///< The body's colliders are all in place by then.
}  // namespace

void BowlingSlideModule::Describe(Schema<BowlingSlideModule>& schema) {
    schema.Extends<ActorModule>()
        .Required("slideZoneType", &BowlingSlideModule::_slideZoneType)
        .Required("slideMaterial", &BowlingSlideModule::_slideMaterial);
}

void BowlingSlideModule::Inject(Container& services) {
    services.Fill(_distanceCheckSystem, _bodyReferencesModule);
    // Optional: without a ragdoll, only the colliders under the main body are gathered.
    _ragdollModule = services.TryResolve<RagdollModule>();
}

void BowlingSlideModule::InitializeModule() { StartRoutine(InitializeRoutine()); }

Routine BowlingSlideModule::InitializeRoutine() {
    co_await Seconds(SettleDelay);
    if (!_bodyReferencesModule) co_return;
    if (const Ref<RigidBody> body = _bodyReferencesModule->Rigidbody())
        ragdollColliders = body->Owner().GetComponentsInChildren<Collider>(Inactive::Include);
    // The limbs are what lie on the boards once the guest is down.
    if (_ragdollModule) {
        for (const Ref<ActorBone>& bone : _ragdollModule->Bones()) {
            const Ref<RigidBody> limb = bone ? bone->RigidBody() : nullptr;
            if (!limb) continue;
            for (const Ref<Collider>& collider : limb->Owner().GetComponentsInChildren<Collider>(Inactive::Include)) {
                // The search also goes down into limbs that hang from this one, so only colliders
                // attached to this very body are taken. The second test drops those already found
                // under the main body; a duplicate would be set twice.
                if (collider->AttachedRigidBody() == limb &&
                    std::ranges::find(ragdollColliders, collider) == ragdollColliders.end())
                    ragdollColliders.push_back(collider);
            }
        }
    }
    ragdollDefaultMaterials.clear();
    // One material per collider at the same index. They are read before the zone handlers are
    // registered, so that the slide material can't be recorded as a default.
    for (const Ref<Collider>& collider : ragdollColliders) ragdollDefaultMaterials.push_back(collider->GetMaterial());
    _distanceCheckAgent = _bodyReferencesModule->DistanceCheckAgent();
    if (!_distanceCheckAgent) co_return;
    // Kept so that OnDestroy can unregister without the agent. It stays 0 until registration, and
    // OnDestroy takes 0 to mean that there is nothing to remove.
    _subscribedAgentId = _distanceCheckAgent->InstanceId();
    _distanceCheckSystem->RegisterEventOnInAreaForAgent(_subscribedAgentId, _slideZoneType,
                                                        {this, &BowlingSlideModule::OnEnterSlideZone});
    _distanceCheckSystem->RegisterEventOnLeaveAreaForAgent(_subscribedAgentId, _slideZoneType,
                                                           {this, &BowlingSlideModule::OnLeaveSlideZone});
}

void BowlingSlideModule::OnDestroy() {
    if (!_distanceCheckSystem || _subscribedAgentId == 0) return;
    _distanceCheckSystem->RemoveEventOnInAreaForAgent(_subscribedAgentId, _slideZoneType,
                                                      {this, &BowlingSlideModule::OnEnterSlideZone});
    _distanceCheckSystem->RemoveEventOnLeaveAreaForAgent(_subscribedAgentId, _slideZoneType,
                                                         {this, &BowlingSlideModule::OnLeaveSlideZone});
}

void BowlingSlideModule::UpdatePhysicMaterial(bool inSlideZone) {
    _isSliding = inSlideZone;
    for (size_t i = 0; i < ragdollColliders.size(); ++i) {
        // A collider that is gone is skipped but keeps its place in the list; erasing it would
        // shift the others off their own materials.
        if (!ragdollColliders[i]) continue;
        ragdollColliders[i]->SetMaterial(inSlideZone ? _slideMaterial : ragdollDefaultMaterials[i]);
    }
}

}  // namespace fernwick
