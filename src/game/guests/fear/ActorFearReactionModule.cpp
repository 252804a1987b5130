/*
 * Listens for position events on the shared board and turns those that pass a row of filters into
 * a state change of the guest. InitializeModule subscribes at once, while a short routine looks up
 * the disarmed state a little later; OnDestroy takes the listener off again. With the scare option
 * set the character plays no part; otherwise it picks the state, and an armed brave guest is first
 * given the player as its target.
 */
#include "game/guests/fear/ActorFearReactionModule.h"

#include "game/actors/body/ragdoll/RagdollModule.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/guests/activities/ActorPersonality.h"
#include "game/guests/events/EventCollector.h"
#include "game/guests/fear/ActorDisarmedState.h"
#include "game/guests/fights/FightCreator.h"
#include "game/progress/tutorial/ITutorialState.h"

namespace fernwick {

void ActorFearReactionModule::Describe(Schema<ActorFearReactionModule>& schema) {
    schema.Extends<ActorModule>()
        .Field("reactionEventTypes", &ActorFearReactionModule::_reactionEventTypes)
        .Field("useScareState", &ActorFearReactionModule::_useScareState);
}

void ActorFearReactionModule::Inject(Container& services) {
    services.Fill(_actor, _stateMachineModule);
    // None of these has to exist: without a board the guest hears nothing, without a personality
    // it counts as Neutral, and the other gaps skip only the check or step that needs them.
    _actorPersonality = services.TryResolve<ActorPersonality>();
    _ragdollModule = services.TryResolve<RagdollModule>();
    _eventCollector = services.TryResolve<EventCollector>();
    _tutorial = services.TryResolve<ITutorialState>();
    _fightCreator = services.TryResolve<FightCreator>();
}

void ActorFearReactionModule::InitializeModule() {
    if (_eventCollector) _eventCollector->OnPositionEvent.Add(this, &ActorFearReactionModule::OnPositionEvent);
    StartRoutine(DelayedInitialize());
}

Routine ActorFearReactionModule::DelayedInitialize() {
    // An event that arrives during this wait finds _disarmedState still null, and an armed brave
    // guest then takes the panic run.
    co_await Seconds(0.1f);
    _disarmedState =
        _stateMachineModule->GetStateById(static_cast<int>(ActorStates::Disarmed)).As<ActorDisarmedState>();
    // Only an armed brave guest depends on the Disarmed and Shot states, so the other characters
    // leave before the two checks, which report a gap but change nothing.
    if (!_actorPersonality || _actorPersonality->ActorCharacter() != ActorCharacter::BraveWithWeapon) co_return;
    if (!_disarmedState)
        Log::Error(
            "[ActorFearReactionModule] '{}' has actorCharacter BraveWithWeapon but no ActorDisarmedState (202) "
            "among its states.",
            _actor->Owner().Path());
    if (!_stateMachineModule->GetStateById(static_cast<int>(ActorStates::Shot)))
        Log::Error(
            "[ActorFearReactionModule] '{}' has actorCharacter BraveWithWeapon but no shot state (175) among "
            "its states.",
            _actor->Owner().Path());
}

void ActorFearReactionModule::OnDestroy() {
    if (_eventCollector) _eventCollector->OnPositionEvent.Remove(this, &ActorFearReactionModule::OnPositionEvent);
}

void ActorFearReactionModule::OnPositionEvent(Vec3 position, float radius, ActorEventType eventType,
                                              bool isPlayerCaused) {
    if (!isPlayerCaused) return;
    if (_tutorial && _tutorial->IsTutorial() && _actor->ActorType() == ActorType::Boss) return;
    // An event type that is not in the list is ignored, so an empty list means that the guest
    // reacts to nothing.
    if (std::ranges::find(_reactionEventTypes, eventType) == _reactionEventTypes.end()) return;
    // A high priority state is not broken off. ActorDisarmedState reports itself as one, so a
    // second shot during the outrage does not start it over.
    if (_stateMachineModule->IsCurrentStateHighPriority()) return;
    // Both sides are squared, which spares a square root, and the edge belongs to the area: with
    // radius 10, a guest 6 along one axis and 8 along another gives 100 against 100 and still
    // reacts.
    if (DistanceSquared(_actor->MoveableTransform().Position(), position) > Square(radius)) return;
    if (_ragdollModule && _ragdollModule->IsRagdoll()) return;

    // The return below stands outside the CanChangeTo test, so a guest that cannot enter the scare
    // does nothing, rather than fall through to its character.
    if (_useScareState) {
        if (_stateMachineModule->CanChangeTo(ActorStates::ActorScare))
            _stateMachineModule->ChangeState(ActorStates::ActorScare);
        return;
    }
    const ActorCharacter character = _actorPersonality ? _actorPersonality->ActorCharacter() : ActorCharacter::Neutral;
    switch (character) {
        case ActorCharacter::Coward:
            // Crying is asked for only where the machine allows it; the panic run is the fallback
            // and is requested without a test.
            _stateMachineModule->ChangeState(_stateMachineModule->CanChangeTo(ActorStates::ActorSitCry)
                                                 ? ActorStates::ActorSitCry
                                                 : ActorStates::ActorPanicRun);
            return;
        case ActorCharacter::BraveWithWeapon:
            // Without the outrage (reported at start) it runs with the rest, rather than stand in no state at all.
            if (_disarmedState) {
                // The target goes in before the state change, because StepByStep of the disarmed
                // state compares it with the player's at its start. Without a fight creator an
                // earlier target stays in place.
                if (_fightCreator) _disarmedState->UpdateFightTarget(_fightCreator->PlayerFightTarget());
                _stateMachineModule->ChangeState(*_disarmedState);
                return;
            }
            [[fallthrough]];
        case ActorCharacter::Neutral:
        case ActorCharacter::Brave: _stateMachineModule->ChangeState(ActorStates::ActorPanicRun); return;
    }
}

}  // namespace fernwick
