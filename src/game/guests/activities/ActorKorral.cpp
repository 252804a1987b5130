/*
 * Turns a guest's serialized lists into the set-up of its state machine. Enabling subscribes to
 * the machine's initialization event, and that event fills the active states, the chance
 * overrides, the first state and the idle state before the first change of state. The wander areas
 * and the damage flag follow, whether or not there were activities. Despawning resets the face and
 * the attention and then hands over to the base class.
 */
#include "game/guests/activities/ActorKorral.h"

#include "game/actors/face/attention/AttentionModule.h"
#include "game/actors/face/expressions/EmotionsModule.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/guests/going/ActorGoToObservePointState.h"
#include "game/guests/idle/IdleStateBase.h"

namespace fernwick {

void ActorStateChance::Describe(Schema<ActorStateChance>& schema) {
    schema.Field("State", &ActorStateChance::State).Field("Chance", &ActorStateChance::Chance);
}

void ActorKorral::Describe(Schema<ActorKorral>& schema) {
    schema.Extends<ActorBase>()
        .Field("activityStates", &ActorKorral::_activityStates)
        .Field("stateChancesOverride", &ActorKorral::stateChancesOverride)
        .Field("moveableAreas", &ActorKorral::moveableAreas);
}

void ActorKorral::Inject(Container& services) {
    ActorBase::Inject(services);
    services.Fill(_stateMachine);
    // The face modules may be missing, so Despawn tests both; the state machine is used without a
    // test.
    _emotionsModule = services.TryResolve<EmotionsModule>();
    _attentionModule = services.TryResolve<AttentionModule>();
}

void ActorKorral::OnEnable() {
    ListenWhileEnabled(_stateMachine, &StateMachineModule::OnInitialized, &ActorKorral::SetUpGuest);
}

void ActorKorral::SetUpGuest() {
    StateMachineModule& machine = *_stateMachine;
    // Emptied first, so that a second initialization does not append the same activities again.
    machine.ActiveStates().clear();
    for (const ActorStates id : _activityStates) {
        // An unknown id is logged and left out, and the order closes up: of A, B, C with B
        // unknown, the machine gets A, C.
        if (const Ref<StateBase> state = machine.GetStateById(int(id))) {
            machine.ActiveStates().push_back(state);
        } else {
            Log::Error("{} has no state {} for its activities", Owner().Path(), int(id));
        }
    }
    // Written by key, so of two entries for one state the later wins.
    for (const ActorStateChance& chance : stateChancesOverride)
        machine.StateChancesOverride()[chance.State] = chance.Chance;

    if (machine.ActiveStates().empty()) {
        Log::Error("{} has no activities", Owner().Path());
    } else {
        const Ref<StateBase> first = machine.ActiveStates().front();
        machine.SetFirstState(first);
        machine.SetActivityStateIndex(0);
        // Named before the first change, so that whatever watches the changes knows already what idling is.
        if (first.As<IdleStateBase>()) {
            machine.SetIdleState(first);
        } else {
            // A guest that starts with something else idles standing, provided that state exists
            // and is an idle state; otherwise the machine is given null.
            const Ref<StateBase> standing = machine.GetStateById(int(ActorStates::IdleStanding));
            machine.SetIdleState(standing.As<IdleStateBase>() ? standing : nullptr);
        }
        machine.ChangeState(int(first->StateID()));
    }

    _goToObservePointState = machine.GetStateById(int(ActorStates::GoToObservePoint)).As<ActorGoToObservePointState>();
    if (_goToObservePointState) _goToObservePointState->SetAreaZoneTypes(moveableAreas);
    if (const Ref<Actor> actor = ActorInstaller()) actor->SetTemp(ActorTempValues::CanReactToDamage, true);
}

void ActorKorral::Despawn() {
    if (_emotionsModule) _emotionsModule->ChangeEmotion(FaceBlendshapes::None, EmotionsModule::Forever, 1);
    if (_attentionModule) {
        _attentionModule->ClearTargets();
        _attentionModule->SetOnlyPlayer(false);
    }
    ActorBase::Despawn();
}

}  // namespace fernwick
