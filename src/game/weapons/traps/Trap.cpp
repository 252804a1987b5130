/*
 * An actor entering the trigger snaps the trap shut, and a moment later AffetActor knocks him out,
 * ties his nearest bone to the trap with a joint and pushes the body. _isConnectedToActor tells
 * whether a limb is held, and UnconnectFromBone is the one way out of that state. It is reached
 * when the trap is grabbed or disabled, when the held actor is picked up to be carried or leaves
 * the knockout state, and when the time limit runs out. The snap sound is armed again only by
 * grabbing the trap.
 */
#include "game/weapons/traps/Trap.h"

#include "engine/animation/Animator.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/RigidBody.h"
#include "game/actors/body/carry/ActorCarryService.h"
#include "game/actors/body/ragdoll/ActorBone.h"
#include "game/actors/body/ragdoll/RagdollModule.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/references/TriggerEnterListener.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/core/sound/IAudioService.h"
#include "game/grab/grips/GripBase.h"
#include "game/grab/hand/HandsGrabber.h"
#include "game/grab/pickups/Pickup.h"
#include "game/spatial/activity/DynamicActivationZoneLogic.h"

namespace fernwick {

namespace {
const AnimatorId OpenTriggerHash("Open");
const AnimatorId ClampTriggerHash("Clamp");
const AnimatorId ResetTriggerHash("Reset");

constexpr float BusySeconds = 2;    ///< After a snap, it takes nobody else.
constexpr float BlowDelay = 0.01f;  ///< Seconds from the snap to the blow.
constexpr float WakeSeconds = 0.05f;
constexpr float LockDelay = 0.3f;  ///< Seconds before the held limb is locked fast.
constexpr float PushRadius = 5;    ///< Metres of the push that throws the body off.
}  // namespace

void Trap::Describe(Schema<Trap>& schema) {
    using Self = Trap;
    schema.Required("actorTrigger", &Self::_actorTrigger)
        .Field("hitFx", &Self::_hitFx)
        .Field("actorHitForce", &Self::_actorHitForce)
        .Required("connectCenter", &Self::_connectCenter)
        .Field("closeSound", &Self::_closeSound)
        .Field("detachAfterAttachSeconds", &Self::_detachAfterAttachSeconds)
        .Field("animator", &Self::_animator);
}

void Trap::Inject(Container& services) {
    services.Fill(_audioManager, _handsGrabber);
    // These two are optional: without them the trap still snaps and holds, but wakes no zone and
    // does not hear of an actor being carried off.
    _dynamicActivationZoneLogic = services.TryResolve<DynamicActivationZoneLogic>();
    _carryService = services.TryResolve<ActorCarryService>();
}

void Trap::Awake() {
    _pickup = GetComponent<Pickup>();
    _rigidbody = GetComponent<RigidBody>();
    if (!_pickup || !_rigidbody) Log::Error("{}: a trap needs a pickup and a body", Owner().Path());
}

void Trap::OnEnable() {
    if (_pickup) ListenWhileEnabled(_pickup, &Pickup::OnGrabbed, &Trap::OnGrabbed);
    if (_actorTrigger)
        ListenWhileEnabled(_actorTrigger, &TriggerEnterListener::TriggerEntered, &Trap::OnActorEnteredTrigger);
    if (_carryService) ListenWhileEnabled(_carryService, &ActorCarryService::OnPickedUp, &Trap::OnActorCarryPickedUp);
}

void Trap::OnDisable() { UnconnectFromBone(); }

void Trap::OnActivateObject() {
    if (_actorTrigger) _actorTrigger->Owner().SetActive(true);
    SetAnimatorTrigger(OpenTriggerHash);
}

// Only the trigger goes off; a limb already held stays held until one of the releases frees it.
void Trap::OnDeactivateObject() {
    if (_actorTrigger) _actorTrigger->Owner().SetActive(false);
}

// Works on the main grip alone and on one hand: the left is asked first, so with both hands on the
// grip only the left lets go.
void Trap::DropAndArm() {
    const Ref<GripBase> grip = _pickup ? _pickup->MainGrip() : nullptr;
    if (!grip || !_handsGrabber) return;
    if (grip->IsGrabbedLeft())
        _handsGrabber->Drop(HandType::Left, false, false);
    else if (grip->IsGrabbedRight())
        _handsGrabber->Drop(HandType::Right, false, false);
}

// All three triggers are cleared first, so that only the newest request stands. A grab straight
// after a snap, for example, leaves Reset set and no Clamp waiting behind it.
void Trap::SetAnimatorTrigger(const AnimatorId& trigger) {
    if (!_animator) return;
    _animator->ResetTrigger(OpenTriggerHash);
    _animator->ResetTrigger(ClampTriggerHash);
    _animator->ResetTrigger(ResetTriggerHash);
    _animator->SetTrigger(trigger);
}

void Trap::OnActorEnteredTrigger(Collider& other) {
    // One guest at a time: a second one walks through while the first is held.
    if (_isInHitProcess || _isConnectedToActor || (_pickup && _pickup->CheckIsGrabbed())) return;
    const Ref<Actor> actor = other.GetComponentInParent<Actor>();
    if (!actor) return;
    const Ref<StateMachineModule> machine = actor->TryGetModule<StateMachineModule>();
    // Somebody already knocked out does not set the trap off, nor does an actor without a state
    // machine.
    if (!machine || machine->IsState(ActorStates::Knockout)) return;
    // Kept for AffetActor, which runs after the blow's delay and uses it for the knockout and for
    // the release.
    _enteredStateMachine = machine;
    // Heard once for each time the trap is set: later snaps stay silent until OnGrabbed clears the
    // flag.
    if (!_trapSoundClosed) {
        _trapSoundClosed = true;
        _audioManager->PlaySound(_closeSound, Owner());
    }
    SetAnimatorTrigger(ClampTriggerHash);
    StartRoutine(BusyWindow());
    StartRoutine(WakeAround());
    StartRoutine(Blow(actor));
}

// Covers the 0.01 s in which the trap has snapped but holds no limb yet, and sets a least time
// between snaps. A limb freed after 1 s leaves the trap busy for about another second; one held
// for 5 s leaves no wait at all.
Routine Trap::BusyWindow() {
    _isInHitProcess = true;
    co_await Seconds(BusySeconds);
    _isInHitProcess = false;
}

Routine Trap::WakeAround() {
    if (_dynamicActivationZoneLogic) _dynamicActivationZoneLogic->ActivateZoneIn(Owner().Position(), 0.15f, 0.3f);
    co_await Seconds(WakeSeconds);
}

Routine Trap::Blow(Ref<Actor> actor) {
    co_await Seconds(BlowDelay);
    if (actor) AffetActor(*actor);
}

void Trap::AffetActor(Actor& actor) {
    _connectedActor = actor;
    if (_hitFx) _hitFx->Play();
    const Ref<StateMachineModule> machine = _enteredStateMachine;
    if (machine && machine->CanChangeTo(ActorStates::Knockout)) machine->ChangeState(ActorStates::Knockout);
    const Ref<RagdollModule> ragdoll = actor.TryGetModule<RagdollModule>();
    if (!ragdoll) return;
    const Vec3 at = Owner().Position();
    Ref<ActorBone> nearest;
    // Infinity lets the first bone win whatever its distance. Squares are compared, which gives
    // the same order without a root: 0.3 m and 0.5 m become 0.09 and 0.25.
    float nearestDistance = Infinity;
    for (const Ref<ActorBone>& bone : ragdoll->Bones()) {
        if (!bone) continue;
        const float distance = DistanceSquared(bone->Owner().Position(), at);
        if (distance < nearestDistance) {
            nearestDistance = distance;
            nearest = bone;
        }
    }
    _connectedActorBone = nearest;
    if (nearest) ConnectToBone(*nearest);
    ragdoll->ApplyBodyImpulse(_actorHitForce, at, PushRadius, 0);
    // Set after ConnectToBone, which first lets go of any earlier limb and would clear it. The
    // knockout above is already done by now, so the listener hears only later changes.
    _connectedActorStateMachine = machine;
    if (machine) machine->StateChanged.Add(this, &Trap::OnStateChanged);
}

// The joint is made on the bone and connected to the trap's body. It starts with limited motion,
// and LockJoint makes it rigid 0.3 s later; both routines are started afresh for each limb.
void Trap::ConnectToBone(ActorBone& bone) {
    UnconnectFromBone();
    _isConnectedToActor = true;
    // Written again, because letting go of an earlier limb clears it.
    _connectedActorBone = bone;
    // Passed on as it stands, so it is a point in the trap's own space only while _connectCenter
    // is a direct child of the trap.
    const Vec3 connectedAnchor = _connectCenter->LocalPosition();
    RigidBody* const trapBody = _rigidbody.Get();
    _actorConnectJoint = bone.Owner().AddComponent<ConfigurableJoint>([&](ConfigurableJoint& joint) {
        joint.SetAnchor(Vec3());
        joint.SetConnectedAnchor(connectedAnchor);
        joint.Connect(trapBody);
        joint.SetMotion(JointMotion::Limited);
        joint.SetAngularMotion(JointMotion::Limited);
        joint.SetLinearDrive(JointDrive{.spring = 10, .damper = 1, .maxForce = 0});
        joint.SetAngularDrive(JointDrive{.spring = 5, .damper = 0.5f, .maxForce = 0});
    });
    _lockRoutine.Stop();
    _lockRoutine = StartRoutine(LockJoint());
    _detachTimeoutRoutine.Stop();
    _detachTimeoutRoutine = StartRoutine(DetachTimeout());
}

Routine Trap::LockJoint() {
    co_await Seconds(LockDelay);
    // Let go meanwhile, there is nothing to lock.
    if (!_actorConnectJoint) co_return;
    _actorConnectJoint->SetMotion(JointMotion::Locked);
    _actorConnectJoint->SetAngularMotion(JointMotion::Locked);
}

// Counts from the moment the limb is tied, not from the snap. Any earlier release stops it, so
// that an old limit cannot free the next guest.
Routine Trap::DetachTimeout() {
    co_await Seconds(_detachAfterAttachSeconds);
    UnconnectFromBone();
}

// May be called at any time: with no limb held it returns at once, so callers need not check. It
// takes off the listener while the state machine is still known, then destroys the joint; the
// actor's state is left alone, so he can lie there knocked out but free.
void Trap::UnconnectFromBone() {
    if (!_isConnectedToActor) return;
    _detachTimeoutRoutine.Stop();
    _lockRoutine.Stop();
    if (_connectedActorStateMachine) _connectedActorStateMachine->StateChanged.Remove(this, &Trap::OnStateChanged);
    _connectedActorStateMachine = nullptr;
    if (_actorConnectJoint) _actorConnectJoint->Destroy();
    _actorConnectJoint = nullptr;
    _connectedActor = nullptr;
    _connectedActorBone = nullptr;
    _isConnectedToActor = false;
}

void Trap::OnStateChanged(int, int toState) {
    // A change to Knockout itself keeps the hold; every other state lets go, so that an actor who
    // gets up is not still tied to the trap.
    if (toState != static_cast<int>(ActorStates::Knockout)) UnconnectFromBone();
}

void Trap::OnGrabbed(GripBase&, HandType) {
    _trapSoundClosed = false;
    SetAnimatorTrigger(ResetTriggerHash);
    UnconnectFromBone();
}

void Trap::OnActorCarryPickedUp() {
    // The service reports every pickup, so the carried actor is compared with the held one;
    // carrying somebody else leaves the trap shut.
    if (_carryService && _connectedActor && _carryService->CurrentActor() == _connectedActor) UnconnectFromBone();
}

void TrapAdapter::Describe(Schema<TrapAdapter>& schema) {
    schema.Extends<GadgetTriggerAdapter>().Field<Ref<Trap>, TrapAdapter>("trap", &TrapAdapter::_gadget);
}

}  // namespace fernwick
