#include "game/actors/body/knockout/ActorKnockoutState.h"

#include <algorithm>
#include <array>
#include <optional>

#include "engine/physics/Collider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/RigidBody.h"
#include "game/actors/body/carry/ActorCarryService.h"
#include "game/actors/body/ragdoll/ActorBone.h"
#include "game/actors/body/ragdoll/RagdollModule.h"
#include "game/actors/body/ragdoll/SceneryClearance.h"
#include "game/actors/face/attention/AttentionModule.h"
#include "game/actors/face/expressions/EmotionsModule.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/framework/IActorEvents.h"
#include "game/actors/holding/PickupHoldModule.h"
#include "game/actors/locomotion/LocomotionAnimatorModule.h"
#include "game/actors/references/BodyReferencesModule.h"
#include "game/actors/registry/CheckRespawnAccessabilityModule.h"
#include "game/actors/skins/SkinShapeModule.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/actors/voice/VoicelineModule.h"
#include "game/grab/pickups/Pickup.h"
#include "game/grab/sockets/SocketBase.h"
#include "game/spatial/distance/DistanceCheckAgent.h"

namespace fernwick {

void ActorKnockoutState::Describe(Schema<ActorKnockoutState>& schema) {
    schema.Extends<StateBase>()
        .Field("boneHitSourceTag", &ActorKnockoutState::_boneHitSourceTag)
        .Field("checkTime", &ActorKnockoutState::_checkTime)
        .Field("ragdollIncludeLayers", &ActorKnockoutState::_ragdollIncludeLayers)
        .Field("allwaysReturnToIdle", &ActorKnockoutState::_allwaysReturnToIdle)
        .Field("constantKnockoutInAquariumZone", &ActorKnockoutState::constantKnockoutInAquariumZone)
        .Field("returnToIdleZoneTypes", &ActorKnockoutState::_returnToIdleZoneTypes)
        .Field("aquariumZoneType", &ActorKnockoutState::_aquariumZoneType)
        .Field("longKnockoutDuration", &ActorKnockoutState::_longKnockoutDuration)
        .Field("checkDotWithStartPosition", &ActorKnockoutState::checkDotWithStartPosition)
        .Field("countOfKnockoutsToReset", &ActorKnockoutState::countOfKnockoutsToReset);
}

void ActorKnockoutState::Inject(Container& services) {
    services.Fill(_actor, _bodyReferences, _ragdollModule);
    _respawnAccessability = services.TryResolve<CheckRespawnAccessabilityModule>();
    _actorEvents = services.TryResolve<IActorEvents>();
    _voicelineModule = services.TryResolve<VoicelineModule>();
    _emotionsModule = services.TryResolve<EmotionsModule>();
    _attentionModule = services.TryResolve<AttentionModule>();
    _pickupHoldModule = services.TryResolve<PickupHoldModule>();
    _skinShapeModule = services.TryResolve<SkinShapeModule>();
    _locomotion = services.TryResolve<LocomotionAnimatorModule>();
    _carryService = services.TryResolve<ActorCarryService>();
    if (!_carryService) return;
    _carryService->OnPickedUp.Add(this, &ActorKnockoutState::OnCarryStarted);
    _carryService->OnDropped.Add(this, &ActorKnockoutState::OnCarryEnded);
    _carryService->OnThrown.Add(this, &ActorKnockoutState::OnCarryEnded);
}

void ActorKnockoutState::OnDestroy() {
    if (!_carryService) return;
    _carryService->OnPickedUp.Remove(this, &ActorKnockoutState::OnCarryStarted);
    _carryService->OnDropped.Remove(this, &ActorKnockoutState::OnCarryEnded);
    _carryService->OnThrown.Remove(this, &ActorKnockoutState::OnCarryEnded);
}

// A carried guest's state machine is locked, so the state hears nothing of the carry while it lasts: the time on
// the floor starts again when the body is let go.
void ActorKnockoutState::OnCarryStarted() { _isCarried = _carryService->CurrentActor() == _actor; }

void ActorKnockoutState::OnCarryEnded() {
    if (!std::exchange(_isCarried, false)) return;
    _checkTimer = 0;
}

void ActorKnockoutState::SetLocomotionActive(bool active) {
    // The walking body is given back as it was: a guest whose body has no collider to stand on would otherwise fall
    // through the floor the moment it got up.
    if (const Ref<RigidBody> rigidbody = _bodyReferences->Rigidbody()) {
        if (!active) _wasBodyKinematic = rigidbody->IsKinematic();
        rigidbody->SetKinematic(!active || _wasBodyKinematic);
    }
    for (const Ref<Collider>& collider : _bodyReferences->LocomotionColliders()) {
        if (collider) collider->SetEnabled(active);
    }
    // Lying on the floor, or carried off, it is nobody that walkers should keep off where it stood.
    if (!_locomotion) return;
    if (!active) _locomotion->Stop();
    _locomotion->SetRVOEnabled(active);
    _locomotion->SetEnabled(active);
}

void ActorKnockoutState::SetAwake(bool awake) {
    if (_attentionModule) _attentionModule->SetEnabled(awake);
    if (_skinShapeModule) _skinShapeModule->SetEnabled(awake);
}

void ActorKnockoutState::ToggleRagdollIncludeLayers(bool isEnabled) const {
    if (_ragdollIncludeLayers == LayerMask()) return;
    for (const Ref<ActorBone>& bone : _ragdollModule->Bones()) {
        const Ref<RigidBody> body = bone->RigidBody();
        if (!body) continue;
        body->SetIncludeLayers(isEnabled ? body->IncludeLayers() | _ragdollIncludeLayers
                                         : body->IncludeLayers() & ~_ragdollIncludeLayers);
    }
}

void ActorKnockoutState::OnStartState() {
    if (_voicelineModule) _voicelineModule->TryPlayVoiceline(VoicelineType::Knockout);
    _actor->SetTemp(ActorTempValues::IsSeated, false);
    _actor->SetTemp(ActorTempValues::IsPlayerCausedKnockout, false);
    _isSetUp = false;
    _knockoutTold = false;
    if (_actorEvents) _actorEvents->RaiseActorEvent(*_actor, ActorEventType::Knockout);
    // What it held in its hands falls with it, and what was put on its body comes off.
    if (_pickupHoldModule) _pickupHoldModule->DropEverything();
    SetLocomotionActive(false);
    SetAwake(false);
    for (const Ref<SocketBase>& socket : _bodyReferences->Sockets()) {
        if (socket) socket->ForceUnattach(false);
    }

    _ragdollModule->ActivateRagdoll();
    ToggleRagdollIncludeLayers(true);
    for (const Ref<ActorBone>& bone : _ragdollModule->Bones()) {
        bone->Owner().SetTag(_boneHitSourceTag);
        bone->SetRagdollActive(true);
    }
    BringLimbsOutOfTheScenery();
    _checkTimer = 0;
    // Out cold, eyes shut, for as long as it lies there.
    if (_emotionsModule) _emotionsModule->ChangeEmotion(FaceBlendshapes::ForceEyesClose, EmotionsModule::Forever, 1);
    _isSetUp = true;
    _actor->SetTemp(ActorTempValues::KnockoutsCount, _actor->GetTemp<int>(ActorTempValues::KnockoutsCount) + 1);
    OnStateStarted();
}

// The pose that it goes limp from may have a limb in the scenery, as the first moments of getting up off a booth lay
// the legs or the head out through its seat and back: caught there, the limb would stay in it for good. Each such limb
// comes back towards the first of the body's bones that is clear of the scenery, the hips unless they sit a little in
// the seat, to just short of what it was in. So does a limb that the pose laid right through a wall or a floor, clear
// of it but on its far side from the joint it hangs from, as a foot laid out from the hookah's sofa goes through the
// wall behind it: the joint would pull it back into the wall and hold it there. What hangs from such a limb is beyond
// the wall with it and comes back too. A limb is in the scenery when its middle is, or an end of the core of one of
// its shapes: with its toe laid under a booth's front and its middle clear of the booth and of the floor, a foot is
// pushed down out of the booth, the nearest way out for the toe, into the floor, and held there under the booth. The
// pose is the one drawn, which the bodies take up as they go limp: an animated limb's body is a step behind it.
void ActorKnockoutState::BringLimbsOutOfTheScenery() const {
    const auto middle = [](const RigidBody& body) {
        return body.Owner().WorldPose().TransformPoint(body.CenterOfMass());
    };
    const std::span<const Ref<ActorBone>> bones = _ragdollModule->Bones();
    // Every point looked at below is a limb's middle, a joint or an end of a limb's shape's core, and every line runs
    // between two of them: where no scenery comes within the box round them all, nothing is in it or beyond it.
    Vec3 low(Infinity), high(-Infinity);
    for (const Ref<ActorBone>& bone : bones) {
        if (!bone || !bone->RigidBody()) continue;
        for (const Vec3& point : {middle(*bone->RigidBody()), bone->Owner().Position()}) {
            low = Min(low, point);
            high = Max(high, point);
        }
        for (const Ref<Collider>& shape : bone->Colliders()) {
            if (!shape || shape->IsTrigger()) continue;
            for (const Vec3& end : CoreEnds(*shape)) {
                low = Min(low, end);
                high = Max(high, end);
            }
        }
    }
    if (glm::all(glm::lessThanEqual(low, high)) && !SceneryNear(Bounds::FromMinMax(low, high))) return;
    const auto clear = std::ranges::find_if(bones, [&](const Ref<ActorBone>& bone) {
        return bone && bone->RigidBody() && !InScenery(middle(*bone->RigidBody()));
    });
    if (clear == bones.end()) return;
    const Ref<RigidBody> anchor = (*clear)->RigidBody();
    const Vec3 from = anchor->Owner().Position();

    // Everything is judged on the pose as it was drawn, before any limb moves. Going limp takes no memory: a guest's
    // rig has fifteen bones, and any past the room here are judged by their middles alone.
    constexpr size_t Room = 32;
    const size_t count = Min(bones.size(), Room);
    const auto indexOf = [&](const Ref<PhysicsBody>& body) -> std::optional<size_t> {
        for (size_t i = 0; i < count; ++i) {
            if (body && bones[i] && bones[i]->RigidBody() == body) return i;
        }
        return std::nullopt;
    };
    std::array<std::optional<size_t>, Room> parents;
    for (size_t i = 0; i < count; ++i) {
        const Ref<ConfigurableJoint> joint = bones[i] ? bones[i]->Joint() : nullptr;
        if (joint) parents[i] = indexOf(joint->ConnectedBody());
    }
    // Where a limb's chain is joined to the body on the near side: the joint it hangs from, or the next one up if that
    // joint is itself in the scenery. A joint that several limbs hang from is looked at once.
    std::array<std::optional<bool>, Room> jointInside;
    const auto joinedAt = [&](size_t limb) -> std::optional<Vec3> {
        for (std::optional<size_t> up = parents[limb]; up; up = parents[*up]) {
            const Vec3 joint = bones[*up]->Owner().Position();
            if (!jointInside[*up]) jointInside[*up] = InScenery(joint);
            if (!*jointInside[*up]) return joint;
        }
        return std::nullopt;
    };
    std::array<bool, Room> inside{}, through{};
    for (size_t i = 0; i < count; ++i) {
        const Ref<RigidBody> body = bones[i] ? bones[i]->RigidBody() : nullptr;
        if (!body || body == anchor) continue;
        const Vec3 at = middle(*body);
        inside[i] = InScenery(at) || std::ranges::any_of(bones[i]->Colliders(), [](const Ref<Collider>& shape) {
                        return shape && !shape->IsTrigger() && std::ranges::any_of(CoreEnds(*shape), InScenery);
                    });
        const std::optional<Vec3> joint = inside[i] ? std::nullopt : joinedAt(i);
        through[i] = joint && SceneryThrough(*joint, at);
    }
    const auto beyond = [&](size_t limb) {
        for (std::optional<size_t> up = limb; up && *up < count; up = parents[*up]) {
            if (through[*up]) return true;
        }
        return false;
    };
    for (size_t i = 0; i < bones.size(); ++i) {
        constexpr float Limb = 0.1f;
        const Ref<RigidBody> body = bones[i] ? bones[i]->RigidBody() : nullptr;
        if (!body || body == anchor) continue;
        if (i < count ? !inside[i] && !beyond(i) : !InScenery(middle(*body))) continue;
        body->Teleport(body->Owner().WorldPose());
        BringBackFromScenery(from, *body, Limb);
    }
}

bool ActorKnockoutState::IsBodyHeld() const { return _bodyReferences->IsAnyPickupGrabbed(); }

void ActorKnockoutState::OnUpdateState(float deltaTime) {
    if (!_isSetUp) return;
    // Told on the first update rather than at the start, since whoever knocked it out says whether it was the
    // player only after the change of state.
    if (!std::exchange(_knockoutTold, true) && _actorEvents)
        _actorEvents->RaiseActorKnockedOut(*_actor, _actor->GetTemp<bool>(ActorTempValues::IsPlayerCausedKnockout));
    _checkTimer += deltaTime;
    // Carrying the body keeps the guest down, and so does whatever holds it down for as long as it likes, such as
    // a harpoon's rope; its time on the floor starts once it is let go.
    if (_actor->GetTemp<bool>(ActorTempValues::EndlessKnockout)) {
        _checkTimer = 0;
        return;
    }
    if (IsBodyHeld()) _checkTimer = 0;
    // Nobody near to see it: more than 2 m from the player, and behind the player if asked.
    const bool unseen = _respawnAccessability && _respawnAccessability->CanDoRespawn(checkDotWithStartPosition);
    if (IsBodyInAquariumZone()) {
        if (constantKnockoutInAquariumZone) return;
        if (unseen && SendHome()) return;
    }
    if (_checkTime < 0 || _checkTimer < _checkTime) return;
    // The count runs since the last time it was sent home; getting up does not reset it.
    const bool outForLong = _actor->GetTemp<int>(ActorTempValues::KnockoutsCount) >= countOfKnockoutsToReset ||
                            _checkTimer >= _longKnockoutDuration;
    if (unseen && (_allwaysReturnToIdle || IsBodyInReturnToIdleZone() || outForLong) && SendHome()) return;
    if (StateMachine()->GetStateById(static_cast<int>(ActorStates::Standup)))
        StateMachine()->ChangeState(ActorStates::Standup);
}

bool ActorKnockoutState::SendHome() {
    if (!StateMachine()->GetStateById(static_cast<int>(ActorStates::ReturnToIdle))) return false;
    _actor->SetTemp(ActorTempValues::KnockoutsCount, 0);
    StateMachine()->ChangeState(ActorStates::ReturnToIdle);
    return true;
}

bool ActorKnockoutState::IsInArea(std::span<const AreaZoneType> zones) const {
    const Ref<DistanceCheckAgent> agent = _bodyReferences->DistanceCheckAgent();
    return agent && std::ranges::any_of(zones, [&](AreaZoneType zone) { return zone && agent->IsInArea(zone); });
}

bool ActorKnockoutState::IsBodyInReturnToIdleZone() const { return IsInArea(_returnToIdleZoneTypes); }

bool ActorKnockoutState::IsBodyInAquariumZone() const { return IsInArea({&_aquariumZoneType, 1}); }

void ActorKnockoutState::OnEndState() {
    SetLocomotionActive(true);
    SetAwake(true);
    _isSetUp = false;
    if (_emotionsModule) _emotionsModule->ResetEmotion();
    for (const Ref<ActorBone>& bone : _ragdollModule->Bones()) {
        bone->Owner().SetTag("");
        bone->SetRagdollActive(false);
    }
    ToggleRagdollIncludeLayers(false);
    _ragdollModule->DeactivateRagdoll();
    OnStateEnded();
}

}  // namespace fernwick
