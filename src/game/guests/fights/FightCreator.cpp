/*
 * Starts fights by handing a target to an actor's fight state and then switching its state machine
 * to that state, and ends them by sending the actor back to its routine. Start collects the actors
 * that can fight, and both the crowd fights and the stop against the player work through that
 * list. Crowd fights also record who was sent against which victim, so that they can be called off
 * together.
 */
#include "game/guests/fights/FightCreator.h"

#include <algorithm>

#include "game/actors/body/health/FightTarget.h"
#include "game/actors/face/attention/AttentionModule.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/registry/ActorsContainer.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/progress/activity/MinigameActivityService.h"

namespace fernwick {

void FightCreator::Describe(Schema<FightCreator>& schema) {
    schema.Required("playerFightTarget", &FightCreator::_playerFightTarget)
        .Field("massFightDetectRadius", &FightCreator::_massFightDetectRadius)
        .Field("maxCountOfMassFighters", &FightCreator::_maxCountOfMassFighters)
        .Field("unfightableStates", &FightCreator::_unfightableStates)
        .Field("excludedAttackerActorTypes", &FightCreator::_excludedAttackerActorTypes);
}

void FightCreator::Inject(Container& services) { services.Fill(_actorsContainer, _minigameActivity); }

void FightCreator::Start() {
    // CanFight is asked here only: an actor whose answer changes later is neither added nor
    // removed.
    for (const Ref<Actor>& actor : _actorsContainer->Actors()) {
        if (!actor) continue;
        const Ref<FightTarget> target = actor->Owner().GetComponent<FightTarget>();
        if (target && target->CanFight()) _actorFightTargets.emplace_back(actor, target);
    }
}

void FightCreator::ReturnToRoutine(StateMachineModule& machine) {
    // A machine with neither this state nor a first state stays in the one it is in.
    if (machine.GetStateById(static_cast<int>(ActorStates::ReturnToFirstState))) {
        machine.ChangeState(ActorStates::ReturnToFirstState);
    } else if (const Ref<StateBase> first = machine.FirstState()) {
        machine.ChangeState(*first);
    }
}

void FightCreator::FightWithPlayer(Actor& actor) {
    const Ref<StateMachineModule> machine = actor.TryGetModule<StateMachineModule>();
    if (!machine) return;
    // During a minigame the request becomes a return to the routine, so callers cannot count on a
    // fight having begun.
    if (_minigameActivity->IsAnyMinigameActive()) {
        ReturnToRoutine(*machine);
        return;
    }
    const Ref<StateBase> fightState = machine->FightState();
    if (!fightState) {
        Log::Warning("{} has no fight state to fight the player with", actor.Owner().Path());
        return;
    }
    // The target goes in before the change of state, so that the fight has it when it starts. A
    // state that is no IFightState is entered without one.
    if (auto* fight = dynamic_cast<IFightState*>(fightState.Get())) fight->UpdateFightTarget(_playerFightTarget);
    machine->ChangeState(*fightState);
}

bool FightCreator::SendAgainst(Actor& actor, const Ref<FightTarget>& target) {
    const Ref<StateMachineModule> machine = actor.TryGetModule<StateMachineModule>();
    if (!machine) return false;
    // Looks the state up by its id, whereas FightWithPlayer takes whatever the machine holds as
    // its fight state. A missing state fails the cast below like one of the wrong kind, and the
    // actor is left as it was.
    const Ref<StateBase> state = machine->GetStateById(static_cast<int>(ActorStates::ActorFight));
    auto* fight = dynamic_cast<IFightState*>(state.Get());
    if (!fight) return false;
    fight->UpdateFightTarget(target);
    if (const Ref<AttentionModule> attention = actor.TryGetModule<AttentionModule>())
        attention->LockTarget(target->EyeTarget());
    machine->ChangeState(ActorStates::ActorFight);
    return true;
}

void FightCreator::FightWithTarget(Actor& actor, Ref<FightTarget> target) {
    if (target) SendAgainst(actor, target);
}

// Works in two passes: the first gathers actors by type, distance and whether they fight already,
// the second looks at their states and sends them. The limit counts the gathered ones, and one
// turned down in the second pass is not replaced: with a limit of 3 and one of the three in an
// unfightable state, two attack, even if a fourth stands near.
void FightCreator::MassFightActor(Actor& victim) {
    const auto victimEntry =
        std::ranges::find_if(_actorFightTargets, [&](const auto& e) { return e.first == &victim; });
    if (victimEntry == _actorFightTargets.end()) return;
    const Ref<FightTarget> victimTarget = victimEntry->second;

    // The first in the container's order win, not the nearest.
    std::vector<Ref<Actor>> candidates;
    const Vec3 victimBody = victim.MoveableTransform().Position();
    for (const auto& [actor, target] : _actorFightTargets) {
        if (static_cast<int>(candidates.size()) >= _maxCountOfMassFighters) break;
        if (!actor || actor == &victim || !target) continue;
        if (std::ranges::count(_excludedAttackerActorTypes, actor->ActorType()) > 0 || target->IsFighting()) continue;
        if (Distance(victimBody, actor->MoveableTransform().Position()) <= _massFightDetectRadius)
            candidates.push_back(actor);
    }

    std::vector<Ref<Actor>> attackers;
    for (const Ref<Actor>& candidate : candidates) {
        const Ref<StateMachineModule> machine = candidate->TryGetModule<StateMachineModule>();
        if (!machine) continue;
        if (!_unfightableStates.empty() && machine->IsState(_unfightableStates)) continue;
        if (SendAgainst(*candidate, victimTarget)) attackers.push_back(candidate);
    }
    // Stored even if nobody could be sent. The victim's address serves only as a key and is not
    // followed.
    _massFightAttackers[&victim] = std::move(attackers);
}

void FightCreator::StopMassFightActor(Actor& victim) {
    const auto found = _massFightAttackers.find(&victim);
    if (found == _massFightAttackers.end()) return;
    for (const Ref<Actor>& attacker : found->second) {
        if (!attacker) continue;
        const Ref<StateMachineModule> machine = attacker->TryGetModule<StateMachineModule>();
        // An attacker that has moved on to another state since is left to it.
        if (machine && machine->IsState(ActorStates::ActorFight)) ReturnToRoutine(*machine);
    }
    // Erased last, since the loop above reads the list inside this entry. A second call for the
    // same victim then returns early.
    _massFightAttackers.erase(found);
}

void FightCreator::StopAllFightsAgainstPlayer() {
    for (const auto& [actor, target] : _actorFightTargets) {
        if (!actor) continue;
        const Ref<StateMachineModule> machine = actor->TryGetModule<StateMachineModule>();
        if (!machine) continue;
        // Asks the current state whom it is fighting instead of testing for one state id, so a
        // guest in ActorThrowObjectState with the player as target is stopped as well, while one
        // fighting another guest goes on.
        const auto* provider = dynamic_cast<const IFightTargetProvider*>(machine->CurrentState().Get());
        if (provider && provider->FightTarget() == _playerFightTarget) ReturnToRoutine(*machine);
    }
    _massFightAttackers.clear();
}

}  // namespace fernwick
