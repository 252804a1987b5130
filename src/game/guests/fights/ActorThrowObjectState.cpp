/*
 * Turns a guest to its target, puts a random item of the allowed types in its hand and throws it
 * at the target's head. UpdateFightTarget has to supply the target before the routine starts, or
 * the guest goes straight back to its routine. The throw clip's event only raises a flag, which
 * StepByStep polls before it calls Release; Release then hands the item to ActorThrowHelper, whose
 * flight watch runs on the actor. A minigame ends the state when the target is the player, whether
 * it was running at the start or begins midway.
 */
#include "game/guests/fights/ActorThrowObjectState.h"

#include "engine/base/Random.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Time.h"
#include "game/actors/animation/ActorAnimatorFields.h"
#include "game/actors/animation/AnimatorModule.h"
#include "game/actors/body/health/FightTarget.h"
#include "game/actors/face/attention/AttentionModule.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/holding/PickupHoldModule.h"
#include "game/actors/ik/HeadIKModule.h"
#include "game/actors/locomotion/LocomotionAnimatorModule.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/grab/hand/GrabHistory.h"
#include "game/grab/pool/PickupPoolingItem.h"
#include "game/guests/fights/ActorThrowHelper.h"
#include "game/guests/fights/FightCreator.h"
#include "game/guests/fights/IBilliardsLock.h"
#include "game/guests/idle/IdleLook.h"
#include "game/guests/points/ActorWorldPoints.h"
#include "game/progress/activity/MinigameActivityService.h"

namespace fernwick {

namespace {
using States = ActorAnimatorFields::States;
constexpr int UpperBody = 1;
constexpr float Crossfade = 0.2f;
}  // namespace

void ActorThrowObjectState::Describe(Schema<ActorThrowObjectState>& schema) {
    schema.Extends<StateBase>()
        .Required("objectPoint", &ActorThrowObjectState::_objectPoint)
        .Field("objectTypes", &ActorThrowObjectState::_objectTypes)
        .Field("flightTime", &ActorThrowObjectState::_flightTime)
        .Field("playerLayerMask", &ActorThrowObjectState::_playerLayerMask)
        .Field("hitDamage", &ActorThrowObjectState::_hitDamage)
        .Field("breakForce", &ActorThrowObjectState::_breakForce)
        .Field("breakExplosionRadius", &ActorThrowObjectState::_breakExplosionRadius)
        .Field("maxSimulationTime", &ActorThrowObjectState::_maxSimulationTime);
}

void ActorThrowObjectState::Inject(Container& services) {
    services.Fill(_actor, _pickupHoldModule, _locomotion, _animatorModule);
    // A guest outside the club, as in a test of its routine, throws without them.
    _worldPoints = services.TryResolve<ActorWorldPoints>();
    _headIKModule = services.TryResolve<HeadIKModule>();
    _attentionModule = services.TryResolve<AttentionModule>();
    _grabHistory = services.TryResolve<GrabHistory>();
    _minigameActivity = services.TryResolve<MinigameActivityService>();
    _billiardsLock = services.TryResolve<IBilliardsLock>();
    _fightCreator = services.TryResolve<FightCreator>();
}

// Without a billiards lock nothing bars the throw.
bool ActorThrowObjectState::CanEnter() const { return !(_billiardsLock && _billiardsLock->IsEventLocked()); }

// The target is stored before the attention check, so a guest without that module can still throw;
// a null target frees the gaze.
void ActorThrowObjectState::UpdateFightTarget(Ref<fernwick::FightTarget> fightTarget) {
    _fightTarget = fightTarget;
    if (!_attentionModule) return;
    if (_fightTarget) {
        _attentionModule->LockTarget(_fightTarget->EyeTarget());
    } else {
        _attentionModule->UnlockTarget();
    }
}

// False when there is no target or no fight creator, and then a minigame doesn't interrupt the
// throw.
bool ActorThrowObjectState::IsAgainstPlayer() const {
    return _fightTarget && _fightCreator && _fightTarget == _fightCreator->PlayerFightTarget();
}

void ActorThrowObjectState::OnStartState() {
    if (_minigameActivity)
        _minigameActivity->ActiveStateChanged.Add(this, &ActorThrowObjectState::OnMinigameActivityChanged);
    // The state is entered again and again on the same object, so what the last throw left is
    // cleared: a release flag still raised would let the next item go before the clip had swung.
    _failedToStart = false;
    _holdPickup = nullptr;
    _throwReleased = false;
    SetLookWeights(_headIKModule, 0, 0);
    // Picking at random needs at least one type. The failure is only noted here, and StepByStep
    // reads it and leaves the state.
    if (_objectTypes.empty()) {
        _failedToStart = true;
        return;
    }
    _animatorModule->OnAnimationEventAction.Add(this, &ActorThrowObjectState::OnThrowAnimEvent);
}

Routine ActorThrowObjectState::StepByStep() {
    const Ref<StateMachineModule> machine = StateMachine();
    // The listener hears of changes; this catches a minigame that was already on when the state
    // began.
    const bool minigame = _minigameActivity && _minigameActivity->IsAnyMinigameActive() && IsAgainstPlayer();
    if (minigame || _failedToStart || !_fightTarget) {
        FightCreator::ReturnToRoutine(*machine);
        co_return;
    }

    _locomotion->Stop();
    SceneObject& node = _animatorModule->Owner();
    // Flattened, so a target on a step or a stair turns the guest about without tilting it.
    const Vec3 toTarget = Flat(_fightTarget->Owner().Position() - node.Position());
    co_await _locomotion->TurnToDirection(Normalized(toTarget), false, &node, 1);

    const PickupTypes type = Random::Pick(_objectTypes);
    const Ref<PickupPoolingItem> item = _pickupHoldModule->HoldPickupStill(type, *_objectPoint);
    if (!item || !item->GetPickup()) {
        FightCreator::ReturnToRoutine(*machine);
        co_return;
    }
    // Kept for Release, which runs after the clip has played for a while. The wait that follows
    // lets the item settle in the hand before the arm moves.
    _holdPickup = item->GetPickup();
    while (_pickupHoldModule->IsGetInActive()) co_await NextFrame();

    _animatorModule->SetLayerWeight(UpperBody, 1);
    _animatorModule->CrossFadeInFixedTime(States::THROW, Crossfade);
    // The whole length of the clip, which bounds the wait for its event and sets how long the
    // follow-through lasts.
    const float full = _animatorModule->GetStateDuration(States::THROW, Crossfade);
    float elapsed = 0;
    // A clip that never says "Throw" lets go at its end.
    while (!_throwReleased && elapsed < full) {
        elapsed += Time::DeltaTime();
        co_await NextFrame();
    }
    Release();
    // In a clip of 1.2 seconds whose event came at 0.5, the remaining 0.7 play out here. Without
    // an event the elapsed time has reached or passed the full length, and the lower bound of zero
    // keeps the wait from turning negative.
    co_await Seconds(std::max(full - elapsed, 0.0f));
    _animatorModule->SetLayerWeight(UpperBody, 0);
    FightCreator::ReturnToRoutine(*machine);
}

// The turn and the clip take time, so the target and the item are checked again here; with no head
// to aim at or no body to push, the item is simply dropped.
void ActorThrowObjectState::Release() {
    const Ref<RigidBody> body = _holdPickup ? _holdPickup->GetComponent<RigidBody>() : nullptr;
    const Ref<SceneObject> head = _fightTarget ? _fightTarget->Head() : nullptr;
    if (!head || !body) {
        _pickupHoldModule->DropPickup(*_objectPoint);
        return;
    }
    // Aimed at where the head is now, without leading a target that moves. The flight time is a
    // divisor and must be above zero. For a head 4 m away at hand height, 0.5 seconds and a
    // gravity of -10, the item leaves at 8 m/s forward and 2.5 m/s up.
    const Vec3 velocity =
        ActorThrowHelper::CalculateBallisticVelocity(_objectPoint->Position(), head->Position(), _flightTime);
    // Comes before the flight watch starts, because the launch takes the item out of the hand and
    // gives it the velocity that the watch sweeps along.
    ActorThrowLaunch launch =
        ActorThrowHelper::Launch(*_holdPickup, *_pickupHoldModule, *_objectPoint, velocity, _grabHistory);
    // The flight outlives the throw, so it runs on the actor rather than on the state.
    _actor->StartRoutine(ActorThrowHelper::SimulateThrowTrajectory(_holdPickup, _fightTarget, _playerLayerMask,
                                                                   _hitDamage, _breakForce, _breakExplosionRadius,
                                                                   _maxSimulationTime, std::move(launch)));
}

void ActorThrowObjectState::OnThrowAnimEvent(const std::string& eventName) {
    if (eventName == ActorAnimatorFields::Events::THROW) _throwReleased = true;
}

void ActorThrowObjectState::OnMinigameActivityChanged(bool active) {
    // A minigame that ends changes nothing, and a throw at another guest carries on through one.
    if (active && IsAgainstPlayer()) FightCreator::ReturnToRoutine(*StateMachine());
}

void ActorThrowObjectState::OnEndState() {
    if (_minigameActivity)
        _minigameActivity->ActiveStateChanged.Remove(this, &ActorThrowObjectState::OnMinigameActivityChanged);
    _animatorModule->OnAnimationEventAction.Remove(this, &ActorThrowObjectState::OnThrowAnimEvent);
    // Repeated from the end of StepByStep, since a state left in mid-throw never gets that far and
    // the arm layer would stay raised over the next state's clips.
    _animatorModule->SetLayerWeight(UpperBody, 0);
    if (_worldPoints) _worldPoints->ReleasePoint(*_actor);
    if (_attentionModule) _attentionModule->UnlockTarget();
    // The head that was kept still for the aim looks about again.
    SetLookWeights(_headIKModule, -1, -1);
    // An item that was never thrown is put away.
    _pickupHoldModule->HidePickup(*_objectPoint);
}

}  // namespace fernwick
