/*
 * Runs a guest's time in the audience, from claiming a spot to giving it back. StepByStep walks
 * the guest to its spot, or leaves a seated one where it is, and sets isOnSpot, without which no
 * act is answered. Acts come in through OnPlayerPerformed, wait a random delay and reach React,
 * which picks a clip or a throw. fanAnimationDuration is the shared countdown: OnUpdateState runs
 * it down, and while it is above zero most new acts are only recorded and no idle clip starts.
 * Throwing, timed throwing, idling and the delayed answer are separate routines, which OnEndState
 * stops.
 */
#include "game/guests/stage/ActorPlayerPerformanceReactionState.h"

#include "engine/base/Random.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/pipeline/Camera.h"
#include "game/actors/animation/ActorAnimatorFields.h"
#include "game/actors/animation/AnimatorModule.h"
#include "game/actors/body/health/FightTarget.h"
#include "game/actors/eyetargets/EyeTargets.h"
#include "game/actors/face/attention/AttentionModule.h"
#include "game/actors/face/tears/EmojiModule.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/framework/ActorTempValues.h"
#include "game/actors/holding/PickupHoldModule.h"
#include "game/actors/ik/HeadIKModule.h"
#include "game/actors/locomotion/LocomotionAnimatorModule.h"
#include "game/actors/states/ISitState.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/actors/voice/VoicelineModule.h"
#include "game/grab/hand/GrabHistory.h"
#include "game/grab/pool/PickupPoolingItem.h"
#include "game/guests/fights/ActorThrowHelper.h"
#include "game/guests/fights/FightCreator.h"
#include "game/guests/idle/IdleLook.h"
#include "game/guests/points/ActorWorldPoints.h"
#include "game/guests/stage/PlayerPerformanceReactionLogic.h"

namespace fernwick {
namespace {

using States = ActorAnimatorFields::States;
using Layers = ActorAnimatorFields::Layers;
using Self = ActorPlayerPerformanceReactionState;

// Given both to the cross-fade and to the duration query that follows it, so that the countdown
// fits the clip as it is blended in.
constexpr float FanCrossfade = 0.5f;
constexpr float MaxReactionDelay = 1.5f;  ///< Seconds: the audience does not answer as one.

// Height is left out, so a spot that lies a little above or below the guest still counts as
// reached.
float FlatDistance(Vec3 a, Vec3 b) { return Length(Vec2(a.x - b.x, a.z - b.z)); }

}  // namespace

void ActorPlayerPerformanceReactionState::Describe(Schema<ActorPlayerPerformanceReactionState>& schema) {
    schema.Extends<IdleStateBase>()
        .Field("objectPoint", &Self::_objectPoint)
        .Field("throwObjectTypes", &Self::_throwObjectTypes)
        .Field("throwOnShameProbability", &Self::_throwOnShameProbability)
        .Field("periodicThrowIntervalMin", &Self::_periodicThrowIntervalMin)
        .Field("periodicThrowIntervalMax", &Self::_periodicThrowIntervalMax)
        .Field("flightTime", &Self::_flightTime)
        .Field("playerLayerMask", &Self::_playerLayerMask)
        .Field("hitDamage", &Self::_hitDamage)
        .Field("breakForce", &Self::_breakForce)
        .Field("breakExplosionRadius", &Self::_breakExplosionRadius)
        .Field("maxSimulationTime", &Self::_maxSimulationTime)
        .Field("idleAnimations", &Self::_idleAnimations)
        .Field("idleIntervalLimits", &Self::_idleIntervalLimits)
        .Field("arriveRadius", &Self::arriveRadius);
}

void ActorPlayerPerformanceReactionState::Inject(Container& services) {
    IdleStateBase::Inject(services);
    // These three are used without a null check throughout. What TryResolve finds below may be
    // null, and is tested before it is called.
    services.Fill(_pickupHoldModule, _locomotionAnimator, _animatorModule);
    // A guest away from the club, as in a test of its routine, has no stage to watch.
    _performanceLogic = services.TryResolve<PlayerPerformanceReactionLogic>();
    _worldPoints = services.TryResolve<ActorWorldPoints>();
    _fightCreator = services.TryResolve<FightCreator>();
    _headIKModule = services.TryResolve<HeadIKModule>();
    _grabHistory = services.TryResolve<GrabHistory>();
    _voicelineModule = services.TryResolve<VoicelineModule>();
    _emojiModule = services.TryResolve<EmojiModule>();
}

// Every guest has the audience's states, but they are not where it lives: the start point that the base keeps for the
// return states stays that of the guest's own states.
void ActorPlayerPerformanceReactionState::OnInitializeState() {
    const Ref<SceneObject> startPoint = _actor->GetTemp(ActorTempValues::StartPoint);
    IdleStateBase::OnInitializeState();
    _actor->SetTemp(ActorTempValues::StartPoint, startPoint);
    // Needed only as LookAtPlayer's second choice; with no main camera it stays null and that step
    // is skipped.
    if (const Ref<Camera> camera = Camera::Main()) _playerCamera = camera->Owner();
}

void ActorPlayerPerformanceReactionState::OnStartState() {
    IdleStateBase::OnStartState();
    // Acts are heard from the start of the walk, but OnPlayerPerformed drops them until the guest
    // is on its spot. OnEndState takes both listeners off again.
    if (_performanceLogic) _performanceLogic->OnPlayerPerform.Add(this, &Self::OnPlayerPerformed);
    _animatorModule->OnAnimationEventAction.Add(this, &Self::OnAnimationEvent);
}

// The event only raises a flag, which ThrowSequence polls each frame and acts on itself. One that
// comes outside a throw does nothing, as the flag is cleared before the next throw clip starts.
void ActorPlayerPerformanceReactionState::OnAnimationEvent(const std::string& eventName) {
    if (eventName == ActorAnimatorFields::Events::THROW) _throwReleased = true;
}

// Locks the attention module on the player's first eye target. Without one, attention is switched
// off and the head follows the camera instead; OnEndState undoes either choice.
void ActorPlayerPerformanceReactionState::LookAtPlayer() {
    const auto* players = _eyeTargets ? _eyeTargets->GetEyeTargetsByType(EyeTargetType::Player) : nullptr;
    if (_attentionModule && players && !players->empty()) {
        _attentionModule->LockTarget(players->front());
        return;
    }
    if (_attentionModule) _attentionModule->SetEnabled(false);
    if (_headIKModule && _playerCamera) _headIKModule->SetTarget(_playerCamera);
}

Routine ActorPlayerPerformanceReactionState::StepByStep() {
    const Ref<StateMachineModule> machine = StateMachine();
    const Ref<StateBase> previous = machine->GetStateById(machine->PreviousStateID());
    // Decided once, from the state just left, and used for the whole visit to tell a seated guest
    // from a standing one. With no previous state the guest counts as standing.
    isPreviousStateSit = previous && Cast<ISitState>(previous.Get());
    SetLookWeights(_headIKModule.Get(), 0.5f, 0.5f);
    LookAtPlayer();

    // A seated guest takes no point and starts no idle loop, so between acts it simply goes on
    // sitting.
    if (isPreviousStateSit) {
        co_await NextFrame();
        isOnSpot = true;
        _locomotionAnimator->Stop();
        co_return;
    }
    const Ref<SceneObject> found =
        _worldPoints ? _worldPoints->GetPointByType(_actor.Get(), WorldPointType::ScenePerformance) : nullptr;
    // A point taken here is held until OnEndState releases it, even when the walk below falls
    // short.
    _assignedSpot = found ? _worldPoints->TakePoint(*_actor, found) : nullptr;
    if (!_assignedSpot) {
        Log::Warning(
            "[ActorPlayerPerformanceReactionState] No free ScenePerformance point for {}; not joining audience.",
            _actor->Owner().Name());
        co_return;
    }
    co_await _locomotionAnimator->MoveTo(*_assignedSpot, LocomotionType::Default, PathfindingType::OnStart, true, false,
                                         -1, true);
    co_await NextFrame();
    // The walk may end early, so arrival is measured. With a radius of 1, stopping 0.6 away counts
    // as there, while at 1.2 isOnSpot stays false and the acts are ignored.
    if (FlatDistance(_actor->MoveableTransform().Position(), _assignedSpot->Position()) > arriveRadius) co_return;
    isOnSpot = true;
    _locomotionAnimator->Stop();
    if (!_idleLoop) _idleLoop = StartRoutine(IdleAnimationLoop());
}

// A wave is passed on at every step while it lasts. Were each one to put off the answer again, nobody would ever
// wave back; the same act while its answer is pending keeps that answer's time.
void ActorPlayerPerformanceReactionState::OnPlayerPerformed(PerformanceType type) {
    if (!isOnSpot) return;
    if (_delayedReaction && _pendingType == type) return;
    // A different act replaces the waiting one and draws a new delay. If applause is due at 1.2 s
    // and a bad act comes at 1.0 s, the applause never plays and the boo waits its own 0 to 1.5 s.
    _delayedReaction.Stop();
    _pendingType = type;
    _delayedReaction = StartRoutine(DelayedReaction(type));
}

Routine ActorPlayerPerformanceReactionState::DelayedReaction(PerformanceType type) {
    co_await Seconds(Random::Range(0.f, MaxReactionDelay));
    React(type);
}

// Overwrites the countdown instead of adding to it, so AddRandomHold has to come after this call
// or its extra time is lost.
void ActorPlayerPerformanceReactionState::PlayFan(int state, float crossfade) {
    _animatorModule->CrossFadeInFixedTime(state, crossfade, true);
    fanAnimationDuration = _animatorModule->GetStateDuration(state, crossfade);
}

// A 3 s clip holds for 3 to 5 s in all, which keeps guests who began together from stopping
// together.
void ActorPlayerPerformanceReactionState::AddRandomHold() { fanAnimationDuration += Random::Range(0.f, 2.f); }

// The order of the tests matters: a wave is handled first, then a running wave is protected, then
// the act is recorded, and only then does a running clip stop the guest from starting another.
void ActorPlayerPerformanceReactionState::React(PerformanceType type) {
    // Tested here as well as on arrival, because the spot may be lost or a throw begun during the
    // delay. An act that comes during a throw is not recorded either.
    if (!isOnSpot || _throwSequence) return;
    const bool seated = isPreviousStateSit;
    const PerformanceType previous = lastPerformanceType;
    float running = fanAnimationDuration;
    // A wave does not wait for a running clip but takes over at once. A seated guest has no wave:
    // the act is recorded and no clip starts.
    if (type == PerformanceType::HandShaking && !seated) {
        if (previous != PerformanceType::HandShaking) {
            _animatorModule->CrossFadeInFixedTime(States::FANS_HAND_SHAKING, FanCrossfade, true);
        }
        // Each further wave refills the countdown without restarting the clip: with a 2 s clip, an
        // answer after 1.5 s finds 0.5 s left and sets it back to 2. As running is then above
        // zero, the function returns before the switch, whose own case for waving is empty.
        running = _animatorModule->GetStateDuration(States::FANS_HAND_SHAKING, FanCrossfade);
        fanAnimationDuration = running;
    }
    // A hand wave is never cut short.
    if (type != PerformanceType::HandShaking && previous == PerformanceType::HandShaking && running > 0) return;
    // Recorded even while a clip plays, since the throwing routines go by it: a good act during a
    // boo ends the timed throws although no applause is shown.
    lastPerformanceType = type;
    // Tells OnUpdateState that there is a reaction to clear away once the countdown ends.
    wasAnimated = true;
    if (running > 0) return;

    switch (type) {
        case PerformanceType::Default:
            _periodicThrow.Stop();
            _hasShamedOnce = false;
            // A standing guest is sent back to STRAFE here and clears wasAnimated, so
            // OnUpdateState does not fade it a second time. For a seated one the flag stays set,
            // and OnUpdateState lowers the other layer.
            if (seated) {
                _animatorModule->SetLayerWeight(Layers::UPPER_BODY, 0);
            } else {
                _animatorModule->SetLayerWeight(Layers::UPPER_BODY_NO_SPINE, 0);
                _animatorModule->CrossFadeInFixedTime(States::STRAFE, FanCrossfade);
                fanAnimationDuration = 0;
                wasAnimated = false;
            }
            break;
        case PerformanceType::Positive: {
            _periodicThrow.Stop();
            _hasShamedOnce = false;
            int cheer = States::FANS_APPLAUSE;
            // Seated, the applause plays on the upper body over the sitting pose. Standing, that
            // layer is lowered and one of two other clips is picked at about even odds.
            if (seated) {
                _animatorModule->SetLayerWeight(Layers::UPPER_BODY_NO_SPINE, 1);
            } else {
                _animatorModule->SetLayerWeight(Layers::UPPER_BODY_NO_SPINE, 0);
                cheer = Random::Range(0, 100) < 50 ? States::FANS_APPLAUSE2 : States::FANS_SUPPORT;
            }
            PlayFan(cheer);
            if (_voicelineModule) _voicelineModule->TryPlayVoiceline(VoicelineType::PlayerPerformancePositive);
            if (_emojiModule) _emojiModule->PlayHappy();
            AddRandomHold();
            break;
        }
        case PerformanceType::Negative:
            // With nobody to throw at, or from a seat, the guest only boos. _hasShamedOnce is left
            // alone, so timed throwing can still begin at a later boo, once there is a target.
            if (seated || !_fightCreator || !_fightCreator->PlayerFightTarget()) {
                PlayShaming(!seated);
                AddRandomHold();
                break;
            }
            // At the default of 0.3, about three boos in ten start with a throw. ThrowSequence
            // then does the booing itself afterwards, if the act is still bad.
            if (Random::Value() < _throwOnShameProbability) {
                _throwSequence = StartRoutine(ThrowSequence(true));
            } else {
                PlayShaming(true);
                AddRandomHold();
            }
            // The exchange sets the flag while testing it, so later boos do not start the loop
            // again; answering a good or calm act clears it.
            if (!std::exchange(_hasShamedOnce, true) && !_periodicThrow)
                _periodicThrow = StartRoutine(PeriodicThrowLoop());
            break;
        case PerformanceType::HandShaking: break;
    }
}

// With fullBody the guest picks at about even odds between a clip for the whole body, with the
// upper layer lowered, and one on that layer alone. Seated guests pass false, so their sitting
// pose is kept.
void ActorPlayerPerformanceReactionState::PlayShaming(bool fullBody) {
    int shame = States::FANS_SHAMING;
    if (fullBody && Random::Range(0, 100) < 50) {
        _animatorModule->SetLayerWeight(Layers::UPPER_BODY_NO_SPINE, 0);
        shame = States::FANS_SHAMING2;
    } else {
        _animatorModule->SetLayerWeight(Layers::UPPER_BODY_NO_SPINE, 1);
    }
    PlayFan(shame);
    if (_voicelineModule) _voicelineModule->TryPlayVoiceline(VoicelineType::PlayerPerformanceNegative);
    if (_emojiModule) _emojiModule->PlayMad();
}

// Asked again after each wait, since the act or the spot may have changed in the meantime.
bool ActorPlayerPerformanceReactionState::IsStillBooing() const {
    return lastPerformanceType == PerformanceType::Negative && isOnSpot && !isPreviousStateSit;
}

Routine ActorPlayerPerformanceReactionState::PeriodicThrowLoop() {
    // Put in order, so that settings entered the wrong way round, as 7 and 4, still give a range
    // of 4 to 7.
    const float low = Min(_periodicThrowIntervalMin, _periodicThrowIntervalMax);
    const float high = Max(_periodicThrowIntervalMin, _periodicThrowIntervalMax);
    while (lastPerformanceType == PerformanceType::Negative && isOnSpot) {
        // The wait comes first, so at the defaults the first timed throw is at least 4 s after the
        // boo that started the loop. A turn with no target, or with a throw already running, is
        // skipped and a new wait drawn.
        co_await Seconds(Random::Range(low, high));
        if (!IsStillBooing()) co_return;
        if (!_fightCreator || !_fightCreator->PlayerFightTarget() || _throwSequence) continue;
        _throwSequence = StartRoutine(ThrowSequence(false));
        // Waiting for the throw counts the next interval from its end. The throw is told not to
        // boo, because this loop does that itself.
        co_await _throwSequence;
        if (IsStillBooing()) {
            PlayShaming(true);
            AddRandomHold();
        }
    }
}

// Takes an object in hand, plays the throw, lets go at the clip's event, follows the flight and
// then waits out the clip. While it runs, its handle keeps React, the idle loop and a second throw
// away from the animator. Without a target, an object type or a hand point it ends before changing
// anything.
Routine ActorPlayerPerformanceReactionState::ThrowSequence(bool playShamingAfter) {
    const Ref<FightTarget> target = _fightCreator ? _fightCreator->PlayerFightTarget() : nullptr;
    if (!target || _throwObjectTypes.empty() || !_objectPoint) co_return;
    // Both are cleared so that OnUpdateState does not fade the guest back to STRAFE in the middle
    // of the throw.
    fanAnimationDuration = 0;
    wasAnimated = false;
    _animatorModule->CrossFadeInFixedTime(States::STRAFE, FanCrossfade);

    // Held still through the hand's own claim on the cup's body, until it is thrown.
    const Ref<PickupPoolingItem> item =
        _pickupHoldModule->HoldPickupStill(Random::Pick(_throwObjectTypes), *_objectPoint);
    if (!item) co_return;
    _holdPickup = item->GetPickup();
    _animatorModule->SetLayerWeightImmediate(Layers::UPPER_BODY_NO_SPINE, 0);
    while (_pickupHoldModule->IsGetInActive()) co_await NextFrame();

    // Raised only once the object is in hand; the layer used for booing was lowered before, so the
    // two do not mix.
    _animatorModule->SetLayerWeightImmediate(Layers::UPPER_BODY, 1);
    // Cleared right before the clip starts, or an earlier event would release the object at once.
    _throwReleased = false;
    _animatorModule->CrossFadeInFixedTime(States::THROW, FanCrossfade);
    const float full = _animatorModule->GetStateDuration(States::THROW, FanCrossfade);
    float elapsed = 0;
    // A clip that never says "Throw" lets go at its end.
    while (!_throwReleased && elapsed < full) {
        elapsed += Time::DeltaTime();
        co_await NextFrame();
    }
    // Looked up only now, after the waits, because the target or the object may be gone; the aim
    // is at where the head is at release.
    const Ref<SceneObject> head = target ? target->Head() : nullptr;
    const Ref<RigidBody> body = _holdPickup ? _holdPickup->GetComponent<RigidBody>() : nullptr;
    if (head && body) {
        const float time = _flightTime;
        // Distance over time gives the straight speed, and half of gravity times the time makes up
        // for the fall. For a head 4 m away at the same height, 0.8 s and gravity of -9.81, that
        // is 5 m/s across and about 3.9 m/s up. The flight time divides, so it must be above zero.
        Vec3 velocity = (head->Position() - _objectPoint->Position()) / time;
        velocity.y += 0.5f * -Physics::Gravity().y * time;
        ActorThrowLaunch launch =
            ActorThrowHelper::Launch(*_holdPickup, *_pickupHoldModule, *_objectPoint, velocity, _grabHistory);
        co_await ActorThrowHelper::SimulateThrowTrajectory(_holdPickup, target, _playerLayerMask, _hitDamage,
                                                           _breakForce, _breakExplosionRadius, _maxSimulationTime,
                                                           std::move(launch));
    } else if (_holdPickup) {
        // With no head to aim at or no body to launch, the object is let go so that it does not
        // stay in the hand.
        _pickupHoldModule->DropPickup(*_objectPoint);
    }
    _holdPickup = nullptr;
    // elapsed stops at the release and leaves out the flight: a 2 s clip released at 0.8 s is
    // given another 1.2 s here. Max covers a clip that ran past its end.
    co_await Seconds(Max(full - elapsed, 0.f));
    _animatorModule->SetLayerWeight(Layers::UPPER_BODY, 0);
    if (playShamingAfter && IsStillBooing()) {
        PlayShaming(true);
        AddRandomHold();
        // Set again because it was cleared at the start; without it OnUpdateState would not bring
        // the guest back to standing after this boo.
        wasAnimated = true;
    }
}

Routine ActorPlayerPerformanceReactionState::IdleAnimationLoop() {
    while (isOnSpot) {
        co_await Seconds(Random::Range(_idleIntervalLimits));
        if (!isOnSpot) break;
        // True when no reaction or throw has the body and there is a clip to pick, which also
        // keeps Random::Pick from an empty list.
        const auto free = [&] {
            return fanAnimationDuration <= 0 && !_throwSequence && !isPreviousStateSit && !_idleAnimations.empty();
        };
        if (!free()) continue;
        const int idle = engine::NameHash(Random::Pick(_idleAnimations));
        _animatorModule->CrossFadeInFixedTime(idle, FanCrossfade, true);
        co_await Seconds(_animatorModule->GetStateDuration(idle, FanCrossfade));
        // Asked a second time because an act may have been answered during the clip, and fading to
        // STRAFE would then cut that answer off.
        if (free()) _animatorModule->CrossFadeInFixedTime(States::STRAFE, FanCrossfade);
    }
}

// Brings the guest back to rest once, on the step where the countdown reaches zero; clearing
// wasAnimated keeps later steps from starting the fade again. A seated guest only has its upper
// layer lowered, as STRAFE would replace the sitting pose.
void ActorPlayerPerformanceReactionState::OnUpdateState(float deltaTime) {
    fanAnimationDuration = Max(0.f, fanAnimationDuration - deltaTime);
    if (fanAnimationDuration > 0 || !wasAnimated) return;
    _animatorModule->SetLayerWeight(Layers::UPPER_BODY_NO_SPINE, 0);
    wasAnimated = false;
    if (!isPreviousStateSit) _animatorModule->CrossFadeInFixedTime(States::STRAFE, FanCrossfade);
}

void ActorPlayerPerformanceReactionState::OnEndState() {
    _animatorModule->OnAnimationEventAction.Remove(this, &Self::OnAnimationEvent);
    // Stopped before the rest is cleared, so that none of them goes on to use the hand, the spot
    // or the animator after the guest has left.
    for (RoutineHandle* routine : {&_throwSequence, &_periodicThrow, &_idleLoop, &_delayedReaction}) routine->Stop();
    // A throw stopped halfway can leave its object in the hand.
    if (_objectPoint) _pickupHoldModule->HidePickup(*_objectPoint);
    _animatorModule->SetLayerWeight(Layers::UPPER_BODY, 0);
    _holdPickup = nullptr;
    _hasShamedOnce = false;
    // Gives the place back, so that another guest can be called to it.
    if (_worldPoints) _worldPoints->ReleasePoint(*_actor);
    _assignedSpot = nullptr;
    isOnSpot = false;
    if (_performanceLogic) _performanceLogic->OnPlayerPerform.Remove(this, &Self::OnPlayerPerformed);
    _animatorModule->SetLayerWeight(Layers::UPPER_BODY_NO_SPINE, 0);
    SetLookWeights(_headIKModule.Get(), -1, -1);
    if (_attentionModule) {
        _attentionModule->UnlockTarget();
        _attentionModule->SetEnabled(true);
    }
    fanAnimationDuration = 0;
    wasAnimated = false;
    IdleStateBase::OnEndState();
}

}  // namespace fernwick
