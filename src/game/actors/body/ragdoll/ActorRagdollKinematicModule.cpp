/*
 * Watches a knocked-out guest in the fixed update and makes its bones kinematic once the settling
 * time is over and each moving bone is below both speed limits. The knockout state's start and end
 * events open and close this watch, and grabs and hits are heeded only in between. Thaw undoes a
 * freeze; grabs, hits and outside impulses go through it when the body is frozen. Hits, impulses
 * and the last release also push the settling time back, which delays the next freeze.
 */
#include "game/actors/body/ragdoll/ActorRagdollKinematicModule.h"

#include "engine/physics/RigidBody.h"
#include "engine/scene/Time.h"
#include "game/actors/body/knockout/ActorKnockoutState.h"
#include "game/actors/body/ragdoll/ActorBone.h"
#include "game/actors/body/ragdoll/RagdollModule.h"
#include "game/actors/references/BodyReferencesModule.h"
#include "game/actors/references/RagdollHitReciever.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/core/update/PersistentUpdateService.h"
#include "game/grab/pickups/Pickup.h"
#include "game/player/damage/HitParam.h"

namespace fernwick {

void ActorRagdollKinematicModule::Describe(Schema<ActorRagdollKinematicModule>& schema) {
    schema.Extends<ActorModule>()
        .Field("linearVelocityThreshold", &ActorRagdollKinematicModule::_linearVelocityThreshold)
        .Field("angularVelocityThreshold", &ActorRagdollKinematicModule::_angularVelocityThreshold)
        .Field("settleDelay", &ActorRagdollKinematicModule::_settleDelay);
}

void ActorRagdollKinematicModule::Inject(Container& services) {
    services.Fill(_ragdollModule, _bodyReferences, _stateMachine, _persistentUpdateService);
}

void ActorRagdollKinematicModule::InitializeModule() { RestartRoutine(_initialization, DelayedInitialization()); }

Routine ActorRagdollKinematicModule::DelayedInitialization() {
    co_await Seconds(0.1f);
    // The knockout state is looked up right after, so the state machine is brought up first.
    _stateMachine->TryInitializeStateMachine();
    _actorKnockoutState = _stateMachine->GetStateById(static_cast<int>(ActorStates::Knockout)).As<ActorKnockoutState>();
    // An actor without a knockout state stops here, before any listener is added.
    if (!_actorKnockoutState) throw std::runtime_error("[ActorRagdollKinematicModule] The actor has no knockout state");
    _actorKnockoutState->OnStateStarted.Add(this, &ActorRagdollKinematicModule::OnKnockoutStarted);
    _actorKnockoutState->OnStateEnded.Add(this, &ActorRagdollKinematicModule::OnKnockoutEnded);
    // The bones are heard from the start, and what they say counts only while the guest is down: joined as he fell,
    // thirty lists of a guest's bones were read from memory that nothing had touched for a while, for each of the
    // crowd that a blast fells at once.
    for (const Ref<Pickup>& pickup : _bodyReferences->Pickups()) {
        if (!pickup) continue;
        pickup->OnGrabbed.Add(this, &ActorRagdollKinematicModule::HandlePickupGrabbed);
        pickup->OnUngrabbed.Add(this, &ActorRagdollKinematicModule::HandlePickupUngrabbed);
    }
    // Emptied first, so that a second initialization lists no region twice.
    _ragdollHitRecievers.clear();
    for (const Ref<RagdollHitReciever>& region :
         {_bodyReferences->HeadHitReciever(), _bodyReferences->BodyHitReciever()}) {
        if (!region) continue;
        _ragdollHitRecievers.push_back(region);
        // It hears their hits only while the guest is down, last of their listeners. Joined and left at once, each
        // list keeps the room for it, and his first fall takes no new memory.
        region->OnHit.Add(this, &ActorRagdollKinematicModule::HandleHit);
        region->OnHit.Remove(this, &ActorRagdollKinematicModule::HandleHit);
    }
}

void ActorRagdollKinematicModule::OnDestroy() {
    if (_actorKnockoutState) {
        _actorKnockoutState->OnStateStarted.Remove(this, &ActorRagdollKinematicModule::OnKnockoutStarted);
        _actorKnockoutState->OnStateEnded.Remove(this, &ActorRagdollKinematicModule::OnKnockoutEnded);
    }
    for (const Ref<Pickup>& pickup : _bodyReferences->Pickups()) {
        if (!pickup) continue;
        pickup->OnGrabbed.Remove(this, &ActorRagdollKinematicModule::HandlePickupGrabbed);
        pickup->OnUngrabbed.Remove(this, &ActorRagdollKinematicModule::HandlePickupUngrabbed);
    }
    // Covers an actor destroyed while still knocked out; both calls do nothing if the watch is
    // already closed.
    Subscribe(false);
    DisableFreezeCheck();
}

void ActorRagdollKinematicModule::Subscribe(bool subscribe) {
    // Repeated calls change nothing, so a region holds this listener once and one hit is handled
    // once.
    if (subscribe == _subscribed) return;
    // The grab handlers stay joined all the time and read this flag to know whether the guest is
    // down.
    _subscribed = subscribe;
    for (const Ref<RagdollHitReciever>& reciever : _ragdollHitRecievers) {
        if (!reciever) continue;
        reciever->OnHit.SetListening(subscribe, this, &ActorRagdollKinematicModule::HandleHit);
    }
}

void ActorRagdollKinematicModule::OnKnockoutStarted() {
    Subscribe(true);
    _isAnyGrabbed = false;
    // The settling time is set before the check is registered, so the first check already sees it
    // and cannot freeze the guest as the fall begins.
    RestartSettling();
    EnableFreezeCheck();
}

void ActorRagdollKinematicModule::OnKnockoutEnded() {
    Subscribe(false);
    DisableFreezeCheck();
    _isAnyGrabbed = false;
}

// With the default delay of 0.5, a disturbance at 12.0 rules out a freeze before 12.5. Another at
// 12.3 moves that to 12.8: the end is set anew, not added to.
void ActorRagdollKinematicModule::RestartSettling() { _settleEndTime = Time::Now() + _settleDelay; }

void ActorRagdollKinematicModule::EnableFreezeCheck() {
    if (_isRegistered) return;
    _persistentUpdateService->RegisterUpdate(PersistentUpdateType::Fixed, {this, &ActorRagdollKinematicModule::Check},
                                             _updateHandle, true);
    _isFrozen = false;
    _isRegistered = true;
}

void ActorRagdollKinematicModule::DisableFreezeCheck() {
    if (!_isRegistered) return;
    _persistentUpdateService->RemoveUpdate(PersistentUpdateType::Fixed, _updateHandle);
    // Only the flag is cleared; no body is touched here.
    _isFrozen = false;
    _isRegistered = false;
}

void ActorRagdollKinematicModule::Check(float) {
    // While any bone is held the body must stay dynamic, however still it hangs.
    if (_ragdollModule->Bones().empty() || !_isFreezingEnabled || _isAnyGrabbed) return;
    if (Time::Now() < _settleEndTime || _isFrozen) return;
    // The limits are squared to match squared lengths, which spares a square root for each bone:
    // 0.1 becomes 0.01 and 0.5 becomes 0.25.
    const float linear = Square(_linearVelocityThreshold);
    const float angular = Square(_angularVelocityThreshold);
    for (const Ref<ActorBone>& bone : _ragdollModule->Bones()) {
        const Ref<RigidBody> body = bone->RigidBody();
        // A bone that is already kinematic has no say in whether the body rests.
        if (!body || body->IsKinematic()) continue;
        // One bone at or above either limit keeps the whole body dynamic, and the next fixed step
        // asks again.
        if (LengthSquared(body->Velocity()) >= linear || LengthSquared(body->AngularVelocity()) >= angular) return;
    }
    SetBodiesKinematic(true);
    _isFrozen = true;
}

void ActorRagdollKinematicModule::SetBodiesKinematic(bool kinematic) const {
    for (const Ref<ActorBone>& bone : _ragdollModule->Bones()) {
        // The body is set directly, not through ActorBone::ToggleKinematic, which would also stop
        // it and put it to sleep on going dynamic.
        if (const Ref<RigidBody> body = bone->RigidBody()) body->SetKinematic(kinematic);
    }
}

// Leaves the settling time alone; callers that need a quiet spell before the next freeze restart
// it themselves.
void ActorRagdollKinematicModule::Thaw() {
    SetBodiesKinematic(false);
    _isFrozen = false;
}

void ActorRagdollKinematicModule::DisableFreezing() {
    _isFreezingEnabled = false;
    if (_isFrozen) Thaw();
}

void ActorRagdollKinematicModule::EnableFreezing() {
    _isFreezingEnabled = true;
    // Without a new settling time, a guest who had long lain still could freeze on the very next
    // step.
    RestartSettling();
}

void ActorRagdollKinematicModule::ApplyExternalImpulse(Vec3 impulse, Vec3 point) {
    // Kinematic bodies do not answer to forces, so the thaw has to come before the impulse.
    if (_isFrozen) Thaw();
    for (const Ref<ActorBone>& bone : _ragdollModule->Bones()) {
        // Each body takes the whole impulse, not a share of it: ten bones receive ten times the
        // amount in total.
        if (const Ref<RigidBody> body = bone->RigidBody()) body->AddForceAtPosition(impulse, point, ForceMode::Impulse);
    }
    RestartSettling();
}

void ActorRagdollKinematicModule::Unfreeze() { Thaw(); }

bool ActorRagdollKinematicModule::AnyPickupGrabbed() const { return _bodyReferences->IsAnyPickupGrabbed(); }

void ActorRagdollKinematicModule::HandlePickupGrabbed(GripBase&, HandType) {
    if (!_subscribed) return;
    _isAnyGrabbed = true;
    if (_isFrozen) Thaw();
}

void ActorRagdollKinematicModule::HandlePickupUngrabbed(GripBase&) {
    if (!_subscribed) return;
    // Asked afresh instead of simply cleared, since another of the guest's pickups may still be
    // held.
    _isAnyGrabbed = AnyPickupGrabbed();
    if (!_isAnyGrabbed) RestartSettling();
}

void ActorRagdollKinematicModule::HandleHit(const HitParam& hitParam) {
    // A frozen body could not answer a push, so it is thawed and then pushed here. A body that is
    // already dynamic only has its settling time restarted.
    if (_isFrozen) {
        Thaw();
        const float strength = Length(hitParam.impulse);
        for (const Ref<ActorBone>& bone : _ragdollModule->Bones()) {
            // Only the length of the hit's impulse is used: the push goes outwards from the hit
            // point, with a radius of 1 and no upward bias.
            if (const Ref<RigidBody> body = bone->RigidBody())
                body->AddExplosionForce(strength, hitParam.point, 1, 0, ForceMode::Impulse);
        }
    }
    RestartSettling();
}

}  // namespace fernwick
