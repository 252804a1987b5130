/*
 * While the rake lies armed, each fixed tick reads the answer to an overlap query round its teeth
 * and then submits the next one. An actor found there starts three routines side by side: one
 * marks the rake busy, one swings the handle and one lands the blow. The blow is timed from the
 * detection, not from the handle touching anybody, so the delays have to fit the swing. The busy
 * flag stops further detection until it is cleared.
 */
#include "game/weapons/traps/Rake.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "game/actors/body/ragdoll/RagdollModule.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/framework/ActorTempValues.h"
#include "game/actors/references/ActorMoveable.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/core/sound/IAudioService.h"
#include "game/core/update/PersistentUpdateService.h"
#include "game/grab/pickups/Pickup.h"
#include "game/spatial/activity/DynamicActivationZoneLogic.h"
#include "game/spatial/queries/AsyncPhysicsQueryFactory.h"

namespace fernwick {

namespace {
constexpr float BusySeconds = 2;
constexpr float SwingDelay = 0.05f;  ///< Seconds from the step to the swing.
// The blow comes 0.22 s after the swing's torque; change one delay and the handle and the hit no
// longer match.
constexpr float BlowDelay = 0.27f;   ///< Seconds from the step to the blow.
constexpr float PushRadius = 5;
// With a forward axis of length 1 this allows a tilt of about 25 degrees from straight down: at 20
// degrees y is -0.94 and the rake is armed, at 30 degrees it is -0.87 and it is not.
constexpr float TeethDown = -0.9f;  ///< Its forward axis must point further down than this.
}  // namespace

void Rake::Describe(Schema<Rake>& schema) {
    using Self = Rake;
    schema.Field("actorsMask", &Self::_actorsMask)
        .Required("detectCenter", &Self::_detectCenter)
        .Field("detectRadius", &Self::_detectRadius)
        .Field("hitForce", &Self::_hitForce)
        .Field("hitFx", &Self::_hitFx)
        .Field("actorHitForce", &Self::_actorHitForce)
        .Field("hitSound", &Self::_hitSound);
}

void Rake::Inject(Container& services) {
    services.Fill(_persistentUpdateService, _audioManager, _asyncPhysicsQueryFactory);
    _dynamicActivationZoneLogic = services.TryResolve<DynamicActivationZoneLogic>();
}

void Rake::Awake() {
    _rigidbody = GetComponent<RigidBody>();
    _pickup = GetComponent<Pickup>();
    if (_hitFx) _startFxPos = _hitFx->Owner().LocalPosition();
}

// Without the query factory the handle stays invalid, and both halves of the detection return
// early on that.
void Rake::OnEnable() {
    if (_asyncPhysicsQueryFactory)
        _overlapHandle = _asyncPhysicsQueryFactory->CreateOverlapHandle(_asyncPhysicsQueryFactory->MaxHitsPerOverlap(),
                                                                        {_actorsMask});
    _persistentUpdateService->RegisterUpdate(PersistentUpdateType::Fixed, {this, &Rake::Tick}, _updateHandle, false);
}

void Rake::OnDisable() {
    if (_overlapHandle.IsValid() && _asyncPhysicsQueryFactory) _asyncPhysicsQueryFactory->ReleaseHandle(_overlapHandle);
    // Forgotten once released, so that it is neither read nor released a second time; OnEnable
    // makes a new one.
    _overlapHandle = {};
    if (_persistentUpdateService) _persistentUpdateService->RemoveUpdate(PersistentUpdateType::Fixed, _updateHandle);
}

// A rake without a pickup counts as being in no hand.
bool Rake::IsArmed() const { return Owner().Forward().y < TeethDown && !(_pickup && _pickup->CheckIsGrabbed()); }

void Rake::Tick(float) {
    if (_isInHitProcess || !IsArmed()) return;
    // Read before the next query goes out, so the hits come from an earlier tick and a step is
    // noticed slightly late.
    TryDetectActorFromReadHandle();
    SubmitDetectQuery();
}

void Rake::SubmitDetectQuery() {
    if (_overlapHandle.IsValid())
        _asyncPhysicsQueryFactory->SubmitOverlapSphere(_overlapHandle, _detectCenter->Position(), _detectRadius);
}

void Rake::TryDetectActorFromReadHandle() {
    if (!_overlapHandle.IsValid()) return;
    std::span<const Ref<Collider>> hits;
    const auto status = _asyncPhysicsQueryFactory->TryGetOverlapHits(_overlapHandle, hits);
    // A truncated answer will do, since only the first hit is used. If that one has no actor above
    // it, the others are not tried and the next tick looks again.
    if ((status != AsyncPhysicsQueryReadStatus::Ready && status != AsyncPhysicsQueryReadStatus::ReadyTruncated) ||
        hits.empty() || !hits[0])
        return;
    const Ref<ActorMoveable> moveable = hits[0]->GetComponentInParent<ActorMoveable>();
    const Ref<Actor> actor = moveable ? moveable->Actor() : nullptr;
    if (!actor) return;
    StartRoutine(BusyWindow());
    StartRoutine(Swing());
    StartRoutine(Blow(actor));
}

Routine Rake::BusyWindow() {
    _isInHitProcess = true;
    co_await Seconds(BusySeconds);
    _isInHitProcess = false;
}

Routine Rake::Swing() {
    if (_dynamicActivationZoneLogic) _dynamicActivationZoneLogic->ActivateZoneIn(Owner().Position(), 0.15f, 0.3f);
    co_await Seconds(SwingDelay);
    if (_rigidbody) {
        // A sleeping body is woken so that the impulse moves it.
        _rigidbody->WakeUp();
        _rigidbody->AddTorque(Owner().Right() * _hitForce, ForceMode::Impulse);
    }
}

Routine Rake::Blow(Ref<Actor> actor) {
    co_await Seconds(BlowDelay);
    // The actor may have gone during the wait.
    if (actor) AffetActor(*actor);
}

void Rake::AffetActor(Actor& actor) {
    // The sound is played at the effect's place, so it depends on the effect being set. The effect
    // is put back at the local position remembered in Awake before it plays.
    if (_hitFx) {
        _audioManager->PlaySound(_hitSound, _hitFx->Owner().Position());
        _hitFx->Owner().SetLocalPosition(_startFxPos);
        _hitFx->Play();
    }
    // The player is credited only when this blow causes the knockout; an actor that cannot change
    // to it is left unmarked but still gets the push below.
    if (const Ref<StateMachineModule> machine = actor.TryGetModule<StateMachineModule>();
        machine && machine->CanChangeTo(ActorStates::Knockout)) {
        machine->ChangeState(ActorStates::Knockout);
        actor.SetTemp(ActorTempValues::IsPlayerCausedKnockout, true);
    }
    if (const Ref<RagdollModule> ragdoll = actor.TryGetModule<RagdollModule>())
        ragdoll->ApplyBodyImpulse(_actorHitForce, Owner().Position(), PushRadius, 0);
}

}  // namespace fernwick
