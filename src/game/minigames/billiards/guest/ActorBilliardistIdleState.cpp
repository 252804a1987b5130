/*
 * Holds the cue in the idle clip for the set time and then asks the state machine for the next
 * activity. What OnStartState sets up, the cue and its fixed rotation, OnEndState takes down
 * again, along with the world point.
 */
#include "game/minigames/billiards/guest/ActorBilliardistIdleState.h"

#include "game/actors/animation/ActorAnimatorFields.h"
#include "game/actors/face/attention/AttentionModule.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/references/CueActorPoint.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/guests/points/ActorWorldPoints.h"

namespace fernwick {

void ActorBilliardistIdleState::Describe(Schema<ActorBilliardistIdleState>& schema) {
    schema.Extends<BilliardistState>().Field("idleDuration", &ActorBilliardistIdleState::_idleDuration);
}

void ActorBilliardistIdleState::OnStartState() {
    IdleStateBase::OnStartState();
    if (const Ref<CueActorPoint> cue = CuePoint()) cue->FixRotation(0.5f);
    if (_attentionModule) _attentionModule->ClearTargets();
    HoldCue();
}

Routine ActorBilliardistIdleState::StepByStep() {
    Play(ActorAnimatorFields::States::BILLIARD_IDLE);
    co_await Seconds(_idleDuration);
    StateMachine()->NextActicityState();
}

void ActorBilliardistIdleState::OnEndState() {
    IdleStateBase::OnEndState();
    if (const Ref<CueActorPoint> cue = CuePoint()) cue->StopFixRotation(0);
    HideCue();
    // This state takes no point itself; the call gives back one he may still hold from before.
    if (_worldPoints) _worldPoints->ReleasePoint(*_actor);
}

}  // namespace fernwick
