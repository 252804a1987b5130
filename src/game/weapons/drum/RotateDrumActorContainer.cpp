#include "game/weapons/drum/RotateDrumActorContainer.h"

#include "engine/physics/RigidBody.h"
#include "game/actors/body/ragdoll/ActorBone.h"
#include "game/actors/body/ragdoll/RagdollModule.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/framework/ActorStates.h"
#include "game/actors/ik/HandsIKModule.h"
#include "game/actors/references/ActorMoveable.h"
#include "game/actors/references/BodyReferencesModule.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/spatial/distance/DistanceCheckAgent.h"
#include "game/spatial/distance/DistanceCheckArea.h"
#include "game/spatial/distance/DistanceCheckSystem.h"
#include "game/weapons/drum/RotateDrum.h"

namespace fernwick {
namespace {

Ref<Actor> ActorOf(DistanceCheckAgent& agent) {
    if (const Ref<ActorMoveable> moveable = agent.GetComponentInParent<ActorMoveable>()) return moveable->Actor();
    return agent.GetComponentInParent<Actor>();
}

Ref<RigidBody> WalkingBody(const Actor& actor) {
    const Ref<BodyReferencesModule> body = actor.TryGetModule<BodyReferencesModule>();
    return body ? body->Rigidbody() : nullptr;
}

bool IsKnockedOut(const Actor& actor) {
    const Ref<StateMachineModule> machine = actor.TryGetModule<StateMachineModule>();
    return machine && machine->IsState(ActorStates::Knockout);
}

}  // namespace

void RotateDrumActorContainer::Describe(Schema<RotateDrumActorContainer>& schema) {
    using Self = RotateDrumActorContainer;
    schema.Required("actorContainer", &Self::_actorContainer)
        .Field("actorType", &Self::_actorType)
        .Required("containerArea", &Self::containerArea)
        .Field("forceActorThreshold", &Self::forceActorThreshold)
        .Field("forceActor", &Self::forceActor);
}

void RotateDrumActorContainer::Inject(Container& services) { services.Fill(_distanceCheckSystem); }

void RotateDrumActorContainer::Awake() {
    rotateDrum = GetComponent<RotateDrum>();
    if (!rotateDrum) Log::Error("{}: the riders have no drum beside them", Owner().Path());
}

void RotateDrumActorContainer::OnEnable() {
    if (rotateDrum) ListenWhileEnabled(rotateDrum, &RotateDrum::OnUpdateRotation, &Self::OnUpdateDrumRotation);
    const int area = containerArea->InstanceId();
    _distanceCheckSystem->RegisterEventOnInAreaId(_actorType, area, {this, &Self::OnAgentEnterArea});
    _distanceCheckSystem->RegisterEventOnLeaveAreaId(_actorType, area, {this, &Self::OnAgentLeaveArea});
}

void RotateDrumActorContainer::OnDisable() {
    if (!_distanceCheckSystem || !containerArea) return;
    const int area = containerArea->InstanceId();
    _distanceCheckSystem->RemoveEventOnInAreaId(_actorType, area, {this, &Self::OnAgentEnterArea});
    _distanceCheckSystem->RemoveEventOnLeaveAreaId(_actorType, area, {this, &Self::OnAgentLeaveArea});
}

bool RotateDrumActorContainer::IsRiding(const Actor& actor) const {
    return std::ranges::any_of(agentActorsMap, [&](const Rider& rider) { return rider.actor.Get() == &actor; });
}

// A rider turns with the drum: its walking body hangs on the drum's turning part, and so do the targets of its hands.
void RotateDrumActorContainer::OnAgentEnterArea(DistanceCheckAgent& agent, DistanceCheckArea&) {
    const Ref<Actor> actor = ActorOf(agent);
    if (!actor) return;
    const Ref<DistanceCheckAgent> entered = agent;
    if (std::ranges::any_of(agentActorsMap, [&](const Rider& rider) { return rider.agent == entered; })) {
        Log::Error("{}: {} came onto the drum twice", Owner().Path(), agent.Owner().Path());
        return;
    }
    const Ref<RigidBody> body = WalkingBody(*actor);
    agentActorsMap.push_back({entered, actor, !body || body->IsKinematic()});
    actor->MoveableTransform().SetParent(_actorContainer, Keep::WorldPose);
    // Hands that hang on the walking body ride along with it already; remembering the drum as their parent would
    // leave the body on the drum for good as it steps off.
    if (const Ref<HandsIKModule> ik = actor->TryGetModule<HandsIKModule>();
        ik && !ik->Owner().IsChildOf(actor->MoveableTransform())) {
        _ikOriginalParents.push_back({entered, ik->Owner().Parent()});
        ik->Owner().SetParent(_actorContainer, Keep::WorldPose);
    }
    if (body) body->SetKinematic(true);
}

void RotateDrumActorContainer::OnAgentLeaveArea(DistanceCheckAgent& agent, DistanceCheckArea&) {
    const Ref<DistanceCheckAgent> left = agent;
    const auto rider = std::ranges::find_if(agentActorsMap, [&](const Rider& entry) { return entry.agent == left; });
    if (rider == agentActorsMap.end()) return;
    LetOff(*rider);
    agentActorsMap.erase(rider);
}

void RotateDrumActorContainer::LetOff(Rider& rider) {
    const auto ik =
        std::ranges::find_if(_ikOriginalParents, [&](const IkParent& entry) { return entry.agent == rider.agent; });
    if (!rider.actor) {
        if (ik != _ikOriginalParents.end()) _ikOriginalParents.erase(ik);
        return;
    }
    rider.actor->MoveableTransform().SetParent(&rider.actor->Owner(), Keep::WorldPose);
    if (ik != _ikOriginalParents.end()) {
        if (const Ref<HandsIKModule> module = rider.actor->TryGetModule<HandsIKModule>())
            module->Owner().SetParent(ik->parent, Keep::WorldPose);
        _ikOriginalParents.erase(ik);
    }
    // The plate gives the walking body back as it came on, but not to one lying knocked out: that body is the
    // knockout's, off the physics and without its capsule, and under the physics it would fall through the floor.
    if (IsKnockedOut(*rider.actor)) return;
    if (const Ref<RigidBody> body = WalkingBody(*rider.actor)) body->SetKinematic(rider.wasKinematic);
}

void RotateDrumActorContainer::OnUpdateDrumRotation(float velocity) {
    if (velocity <= forceActorThreshold) return;
    // Whom the plate throws down it lets off first, its walking body given back as it came on, for the knockout to
    // keep from then on and give back as it gets up: the plate has no more say over it, nor knocks it down again.
    std::vector<Rider> thrown;
    for (const Rider& rider : agentActorsMap) {
        if (!rider.actor || IsKnockedOut(*rider.actor)) continue;
        const Ref<StateMachineModule> machine = rider.actor->TryGetModule<StateMachineModule>();
        if (machine && machine->CanChangeTo(ActorStates::Knockout)) thrown.push_back(rider);
    }
    std::erase_if(agentActorsMap, [&](const Rider& rider) {
        return std::ranges::any_of(thrown, [&](const Rider& entry) { return entry.agent == rider.agent; });
    });

    const Vec3 centre = Owner().Position();
    for (Rider& rider : thrown) {
        if (!rider.actor) continue;
        LetOff(rider);
        rider.actor->GetModule<StateMachineModule>()->ChangeState(ActorStates::Knockout);

        Vec3 away = rider.actor->MoveableTransform().Position() - centre;
        away.y = 0;
        away = Length(away) > 1e-5f ? Normalized(away) : Vec3();
        const Ref<RagdollModule> ragdoll = rider.actor->TryGetModule<RagdollModule>();
        if (!ragdoll || ragdoll->Bones().empty() || !ragdoll->Bones().front()) continue;
        const Ref<RigidBody> bone = ragdoll->Bones().front()->RigidBody();
        if (!bone) continue;
        bone->AddForceAtPosition(away * velocity * forceActor, centre, ForceMode::Impulse);
        bone->AddTorque(Vector::Up * velocity * forceActor, ForceMode::Impulse);
    }
}

}  // namespace fernwick
