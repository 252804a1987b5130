/*
 * Plays a pause of indignation and then moves the guest on to its Shot state, passing along the
 * fight target it was given. The target is best set through UpdateFightTarget before the state is
 * entered, since StepByStep reads it first for the minigame check and again after the wait. It is
 * not cleared when the state ends, so it stays until the next update.
 */
#include "game/guests/fear/ActorDisarmedState.h"

#include "game/actors/animation/ActorAnimatorFields.h"
#include "game/actors/animation/AnimatorModule.h"
#include "game/actors/face/expressions/EmotionsModule.h"
#include "game/actors/locomotion/LocomotionAnimatorModule.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/guests/fights/FightCreator.h"
#include "game/progress/activity/MinigameActivityService.h"

namespace fernwick {

void ActorDisarmedState::Describe(Schema<ActorDisarmedState>& schema) {
    schema.Extends<StateBase>().Field("indignationDuration", &ActorDisarmedState::_indignationDuration);
}

void ActorDisarmedState::Inject(Container& services) {
    services.Fill(_animatorModule, _locomotion);
    // A guest outside the club, as in a test of its routine, does without them.
    _emotionsModule = services.TryResolve<EmotionsModule>();
    _minigameActivity = services.TryResolve<MinigameActivityService>();
    _fightCreator = services.TryResolve<FightCreator>();
}

void ActorDisarmedState::OnStartState() {
    _locomotion->Stop();
    if (_emotionsModule) _emotionsModule->ChangeEmotion(FaceBlendshapes::Angry);
}

Routine ActorDisarmedState::StepByStep() {
    const Ref<StateMachineModule> machine = StateMachine();
    // A missing target would compare equal to a missing player target, so _fightTarget is tested
    // before the two are compared.
    const bool againstPlayer = _fightTarget && _fightCreator && _fightTarget == _fightCreator->PlayerFightTarget();
    if (_minigameActivity && _minigameActivity->IsAnyMinigameActive() && againstPlayer) {
        machine->ChangeState(ActorStates::ReturnToFirstState);
        co_return;
    }
    _animatorModule->CrossFadeInFixedTime(ActorAnimatorFields::States::REACTION_REGRET, 0.2f, false);
    co_await Seconds(_indignationDuration);

    // The target has to be handed over before ChangeState, so that the Shot state already has it
    // when it starts; a state there that is no IFightState is entered without one.
    const Ref<StateBase> shot = machine->GetStateById(static_cast<int>(ActorStates::Shot));
    if (auto* fight = dynamic_cast<IFightState*>(shot.Get()); fight && _fightTarget)
        fight->UpdateFightTarget(_fightTarget);
    machine->ChangeState(ActorStates::Shot);
}

void ActorDisarmedState::OnEndState() {
    StateMachine()->SetRandomFightState();
    if (_emotionsModule) _emotionsModule->ChangeEmotion(FaceBlendshapes::None);
}

}  // namespace fernwick
