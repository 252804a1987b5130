/*
 * Takes a provoked actor through a scare and then picks what follows from its character, its
 * earlier fights and whether panic is blocked. Reaction and RegisterHit keep their options in
 * pending fields and enter the scare state, or go straight on if the actor is scared already or
 * the scare is to be skipped. ContinueAfterScare uses those fields to escalate or to go back. A
 * seated actor stands up in a routine before it escalates.
 */
#include "game/guests/fights/PersonalityReactionModule.h"

#include "engine/base/Random.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/holding/PickupHoldModule.h"
#include "game/actors/sitting/SittingModule.h"
#include "game/actors/states/ISitdownTransitionState.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/guests/activities/ActorPersonality.h"
#include "game/guests/events/EventCollector.h"
#include "game/guests/fights/FightCreator.h"

namespace fernwick {

void PersonalityReactionModule::Describe(Schema<PersonalityReactionModule>& schema) {
    schema.Extends<ActorModule>()
        .Field("neutralAfterScareStates", &PersonalityReactionModule::_neutralAfterScareStates)
        .Field("shouldPanicAfterKO", &PersonalityReactionModule::_shouldPanicAfterKO)
        .Field("returnToIdleStateAfterPerform", &PersonalityReactionModule::_returnToIdleStateAfterPerform);
}

void PersonalityReactionModule::Bind(Container& services) {
    ActorModule::Bind(services);
    services.Bind(Ref<IPersonalityReaction>(this));
}

void PersonalityReactionModule::Inject(Container& services) {
    services.Fill(_actor, _stateMachineModule);
    // These five may be absent, so each use tests for null; a guest without a personality counts
    // as Neutral when it escalates.
    _fightCreator = services.TryResolve<FightCreator>();
    _actorPersonality = services.TryResolve<ActorPersonality>();
    _sittingModule = services.TryResolve<SittingModule>();
    _pickupHoldModule = services.TryResolve<PickupHoldModule>();
    _eventCollector = services.TryResolve<EventCollector>();
}

// Being aimed at counts as a scare, so a hit on a guest held at gunpoint goes straight to what
// follows.
bool PersonalityReactionModule::IsScaredNow() const {
    return _stateMachineModule->IsState(ActorStates::ActorScare) || _stateMachineModule->IsState(ActorStates::AimedAt);
}

void PersonalityReactionModule::Reaction(bool dropEverything, bool isPlayerCaused, bool blockPanic, bool skipScare) {
    if (isPlayerCaused && _eventCollector) _eventCollector->OnActorEvent(*_actor, ActorEventType::ActorReacted);
    if (dropEverything && _pickupHoldModule) _pickupHoldModule->DropEverything();
    if (isPlayerCaused) {
        _pendingBlockPanic = blockPanic;
        if (!IsScaredNow() && !skipScare) {
            _stateMachineModule->ChangeState(ActorStates::ActorScare);
        } else {
            ContinueAfterScare(true);
        }
        return;
    }
    // Back to its routine from the start by the way home, since its first activity is taken up wherever it stands: a
    // talk begun where a guest got up, in a doorway, say, is one that nobody ever joins.
    if (_actorPersonality && _actorPersonality->ActorCharacter() == ActorCharacter::BraveWithWeapon) {
        FightCreator::ReturnToRoutine(*_stateMachineModule);
        return;
    }
    // With panic blocked the guest stays in the state it is in.
    if (!blockPanic) CalmFollowUp(false);
}

// The two unnamed arguments have no effect here: a hit neither makes the guest drop things nor
// asks who caused it.
void PersonalityReactionModule::RegisterHit(bool, bool, bool blockPanic, bool skipScare, bool escalateAfterScare) {
    _pendingBlockPanic = blockPanic;
    _pendingEscalateAfterScare = escalateAfterScare;
    if (IsScaredNow() || skipScare) {
        ContinueAfterScare(true);
    } else {
        _stateMachineModule->ChangeState(ActorStates::ActorScare);
    }
}

void PersonalityReactionModule::ContinueAfterScare(bool escalate) {
    // The pending flag is read and cleared in one go, so one hit escalates one scare at most.
    // After a RegisterHit that asks for it, ContinueAfterScare(false) escalates; a second such
    // call goes back to the previous state.
    if (!escalate && !std::exchange(_pendingEscalateAfterScare, false)) {
        SafeReturnToPreviousState();
        return;
    }
    _pendingEscalateAfterScare = false;
    if (!_actor->GetTemp<bool>(ActorTempValues::IsSeated)) {
        DoPersonalityEscalation();
    } else {
        RestartRoutine(_escalateAfterStandUp, EscalateAfterStandUp());
    }
}

Routine PersonalityReactionModule::EscalateAfterStandUp() {
    // Leaves the present state for the previous one before standing up, and the id is read only
    // after that change.
    _stateMachineModule->ChangeState(_stateMachineModule->PreviousStateID());
    const int current = _stateMachineModule->CurrentStateID();
    if (_sittingModule) co_await StartRoutine(_sittingModule->AnimateStandUp());
    // If something else has changed the state while the guest rose, that newer state stands and
    // the escalation is dropped.
    if (_stateMachineModule->CurrentStateID() == current) DoPersonalityEscalation();
}

// Callers that have dealt with the block themselves pass false. Reaction needs that, because
// without a player as the cause it does not set _pendingBlockPanic, which may still hold the value
// of an earlier hit.
void PersonalityReactionModule::CalmFollowUp(bool respectBlock) {
    if (respectBlock && _pendingBlockPanic) {
        SafeReturnToPreviousState();
    } else if (!_neutralAfterScareStates.empty()) {
        _stateMachineModule->ChangeState(Random::Pick(_neutralAfterScareStates));
    } else {
        // Nothing calm to do: back to the routine from the start, rather than into no state at all.
        FightCreator::ReturnToRoutine(*_stateMachineModule);
    }
}

void PersonalityReactionModule::DoPersonalityEscalation() {
    const ActorCharacter character = _actorPersonality ? _actorPersonality->ActorCharacter() : ActorCharacter::Neutral;
    // An earlier fight outweighs character: a Brave guest that has fought runs if it can, but with
    // panic blocked it fights the player again. If no state in this branch is available, the
    // choice falls through to character.
    if (_actor->GetTemp<bool>(ActorTempValues::HasBeenInFightState) && _shouldPanicAfterKO && !_pendingBlockPanic) {
        if (character == ActorCharacter::Coward && _stateMachineModule->CanChangeTo(ActorStates::ActorSitCry)) {
            _stateMachineModule->ChangeState(ActorStates::ActorSitCry);
            return;
        }
        if (_stateMachineModule->CanChangeTo(ActorStates::ActorPanicRun)) {
            _stateMachineModule->ChangeState(ActorStates::ActorPanicRun);
            return;
        }
        if (!_neutralAfterScareStates.empty()) {
            _stateMachineModule->ChangeState(Random::Pick(_neutralAfterScareStates));
            return;
        }
    }
    switch (character) {
        case ActorCharacter::Brave:
        case ActorCharacter::BraveWithWeapon:
            // While a minigame is active, FightWithPlayer sends the guest back to its routine
            // instead.
            if (_fightCreator) _fightCreator->FightWithPlayer(*_actor);
            return;
        case ActorCharacter::Neutral:
            if (Random::Value() <= 0.5f) {
                if (_fightCreator) _fightCreator->FightWithPlayer(*_actor);
            } else {
                CalmFollowUp(true);
            }
            return;
        case ActorCharacter::Coward:
            if (_pendingBlockPanic) {
                SafeReturnToPreviousState();
            } else if (_stateMachineModule->CanChangeTo(ActorStates::ActorSitCry)) {
                _stateMachineModule->ChangeState(ActorStates::ActorSitCry);
            } else {
                CalmFollowUp(false);
            }
            return;
    }
    // Reached only by a character that no case names, since each case returns.
    CalmFollowUp(true);
}

void PersonalityReactionModule::SafeReturnToPreviousState() {
    if (_returnToIdleStateAfterPerform) {
        FightCreator::ReturnToRoutine(*_stateMachineModule);
        return;
    }
    const int previous = _stateMachineModule->PreviousStateID();
    // Going back to the scare itself would only scare it again, for ever.
    const bool scare = previous == static_cast<int>(ActorStates::ActorScare);
    // A negative id means that there is no state to look up, and leads to the first state.
    const Ref<StateBase> state = previous >= 0 && !scare ? _stateMachineModule->GetStateById(previous) : nullptr;
    // A sit-down transition is not entered again either; the guest starts from its first state
    // instead.
    if (state && !dynamic_cast<const ISitdownTransitionState*>(state.Get())) {
        _stateMachineModule->ChangeState(*state);
    } else if (const Ref<StateBase> first = _stateMachineModule->FirstState()) {
        _stateMachineModule->ChangeState(*first);
    }
}

}  // namespace fernwick
