/*
 * Plays one round of guard duty per entry: the idle pose, one drawn gesture, then a request for
 * the next activity. The place is reserved on start and released on end. The tapping gesture alone
 * plays on a separate animation layer, whose weight is raised for it and must be back at 0 when
 * the state is left.
 */
#include "game/guests/staff/IdleSecurityState.h"

#include "engine/base/Random.h"
#include "game/actors/animation/ActorAnimatorFields.h"
#include "game/actors/animation/AnimatorModule.h"
#include "game/actors/face/expressions/EmotionsModule.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/ik/HeadIKModule.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/guests/idle/IdleLook.h"
#include "game/guests/points/ActorWorldPoints.h"

namespace fernwick {
namespace {

using States = ActorAnimatorFields::States;
constexpr float Crossfade = 0.2f;
constexpr int GestureLayer = 1;

}  // namespace

void IdleSecurityState::Inject(Container& services) {
    IdleStateBase::Inject(services);
    services.Fill(_animatorModule, _worldPoints);
    _headIKModule = services.TryResolve<HeadIKModule>();
    _emotionsModule = services.TryResolve<EmotionsModule>();
}

void IdleSecurityState::OnInitializeState() {
    IdleStateBase::OnInitializeState();
    MoveTargetPointToBody();
    if (_headIKModule) _headIKModule->SetHeadWeight(0);
}

void IdleSecurityState::OnStartState() {
    IdleStateBase::OnStartState();
    if (_emotionsModule) _emotionsModule->ResetEmotion();
    _worldPoints->ReserveLastPoint(*_actor);
}

Routine IdleSecurityState::StepByStep() {
    _animatorModule->CrossFadeInFixedTime(States::GUARD_IDLE, Crossfade);
    co_await Seconds(_animatorModule->GetStateDuration(States::GUARD_IDLE, Crossfade));
    // Half the time it only stands guard again; the rest it scratches its back, or now and then taps its pipe.
    const int draw = Random::Range(0, 100);
    int gesture = States::GUARD_IDLE;
    int layer = -1;
    // Of draws 0 to 99, 80 and up tap (20 in 100), 50 to 79 scratch (30) and the rest keep the
    // idle pose. The higher bound has to be tested first, or 85 would count as a scratch.
    if (draw >= 80) {
        gesture = States::GUARD_TAPPING;
        layer = GestureLayer;
        // At weight 0 the layer would add nothing to the pose, so it goes up before the tapping
        // fades in.
        _animatorModule->SetLayerWeight(GestureLayer, 1);
    } else if (draw >= 50) {
        gesture = States::GUARD_SCRATCHING_BACK;
    }
    _animatorModule->CrossFadeInFixedTime(gesture, Crossfade, false, layer);
    co_await Seconds(_animatorModule->GetStateDuration(gesture, Crossfade, layer));
    _animatorModule->SetLayerWeight(GestureLayer, 0);
    StateMachine()->NextActicityState();
}

void IdleSecurityState::OnEndState() {
    IdleStateBase::OnEndState();
    // Repeated from StepByStep because the state can be left in the middle of a gesture, before
    // the routine gets to its own reset; the layer would then stay blended over whatever plays
    // next.
    _animatorModule->SetLayerWeight(GestureLayer, 0);
    _worldPoints->ReleasePoint(*_actor);
}

}  // namespace fernwick
