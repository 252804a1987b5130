/*
 * Sends a guest to a washing point, opens its tap and plays the washing clip for a random time
 * before the next activity. StepByStep carries the whole run, while OnEndState gives back the
 * point and shuts the tap, so an interrupted wash is cleared up too. The sink is remembered in a
 * field because OnEndState needs it after the routine is gone.
 */
#include "game/guests/messes/ActorHandsWashingState.h"

#include "engine/base/Random.h"
#include "game/actors/animation/ActorAnimatorFields.h"
#include "game/actors/animation/AnimatorModule.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/ik/HeadIKModule.h"
#include "game/actors/locomotion/LocomotionAnimatorModule.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/guests/going/GoingStates.h"
#include "game/guests/idle/IdleLook.h"
#include "game/guests/points/ActorWorldPoints.h"
#include "game/messes/hands/FaucetSystem.h"

namespace fernwick {
namespace {

using States = ActorAnimatorFields::States;
constexpr float Crossfade = 0.2f;

}  // namespace

void ActorHandsWashingState::Describe(Schema<ActorHandsWashingState>& schema) { schema.Extends<StateBase>(); }

void ActorHandsWashingState::Inject(Container& services) {
    services.Fill(_actorKorral, _locomotionAnimator, _worldPoints, _animatorModule);
    // Optional, which is why OnStartState passes it on as a plain pointer that may be null.
    _headIKModule = services.TryResolve<HeadIKModule>();
}

void ActorHandsWashingState::OnStartState() { SetLookWeights(_headIKModule.Get(), 0, 0); }

// The tap is left to run out by itself.
void ActorHandsWashingState::OnEndState() {
    // The point is released here and not in StepByStep, so the basin becomes free whichever way
    // the state is left.
    _worldPoints->ReleasePoint(*_actorKorral);
    if (_handsWashingPoint) _handsWashingPoint->DeactivateFaucet();
}

Routine ActorHandsWashingState::StepByStep() {
    co_await NextFrame();
    Actor& actor = *_actorKorral;
    const Ref<SceneObject> found = _worldPoints->GetPointByType(&actor, WorldPointType::HandsWashing);
    const Ref<SceneObject> point = found ? _worldPoints->TakePoint(actor, found) : nullptr;
    const Ref<HandsWashingPoint> sink = point ? point->GetComponent<HandsWashingPoint>() : nullptr;
    // One test covers three cases: no washing point was found, the point could not be taken, or it
    // carries no HandsWashingPoint.
    if (!sink) {
        StateMachine()->NextActicityState();
        co_return;
    }
    _handsWashingPoint = sink;
    // Kept from the sink, the guest leaves the tap shut and goes on.
    bool arrived = false;
    // The callback forgets the sink, so that OnEndState does not touch a tap this guest never
    // reached.
    co_await WalkToPointOrGoOn(*this, _locomotionAnimator, *point, *_worldPoints, actor, arrived,
                               [this] { _handsWashingPoint = nullptr; });
    if (!arrived) co_return;
    sink->ActivateFaucet();
    _locomotionAnimator->Stop();
    _animatorModule->CrossFadeInFixedTime(States::HANDS_WAHING, Crossfade, false, -1);
    // The clip's length is multiplied by 2 to 3: a clip of 4 seconds is washed for 8 to 12.
    const float duration =
        _animatorModule->GetStateDuration(States::HANDS_WAHING, Crossfade, -1) * Random::Range(2.f, 3.f);
    // Counted down by frame time, so the wash ends at the first frame at which the time is used
    // up; a duration of zero or less skips the loop.
    for (float remaining = duration; remaining > 0; co_await NextFrame()) remaining -= Time::DeltaTime();
    co_await NextFrame();
    StateMachine()->NextActicityState();
}

}  // namespace fernwick
