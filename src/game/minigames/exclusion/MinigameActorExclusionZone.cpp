/*
 * Watches an area for as long as a scripted event plays, and moves actors that enter it into
 * evictState. The event's start registers a callback with the distance check system, and its
 * completion, its stop or the disabling of this component removes it. The _isRegistered flag keeps
 * the two in step, so each can be asked for more than once.
 */
#include "game/minigames/exclusion/MinigameActorExclusionZone.h"

#include "game/actors/framework/Actor.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/minigames/events/ScriptedEvent.h"
#include "game/spatial/distance/DistanceCheckArea.h"
#include "game/spatial/distance/DistanceCheckSystem.h"

namespace fernwick {

void MinigameActorExclusionZone::Describe(Schema<MinigameActorExclusionZone>& schema) {
    schema.Required("minigameEvent", &MinigameActorExclusionZone::minigameEvent)
        .Required("exclusionArea", &MinigameActorExclusionZone::exclusionArea)
        .Field("evictState", &MinigameActorExclusionZone::evictState);
}

void MinigameActorExclusionZone::Inject(Container& services) { services.Fill(_distanceCheckSystem); }

void MinigameActorExclusionZone::OnEnable() {
    ListenWhileEnabled(minigameEvent, &ScriptedEvent::OnStarted, &MinigameActorExclusionZone::HandleEventStarted);
    ListenWhileEnabled(minigameEvent, &ScriptedEvent::OnCompleted, &MinigameActorExclusionZone::HandleEventEnded);
    ListenWhileEnabled(minigameEvent, &ScriptedEvent::OnStopped, &MinigameActorExclusionZone::HandleEventEnded);
    // Enabled halfway through a game, it keeps the area from then on.
    if (minigameEvent->IsPlaying()) HandleEventStarted();
}

// The callback is bound to this object, so it must not outlast the enabled time.
void MinigameActorExclusionZone::OnDisable() { HandleEventEnded(); }

void MinigameActorExclusionZone::HandleEventStarted() {
    // Both OnEnable and OnStarted can lead here for one game; only the first call registers.
    if (std::exchange(_isRegistered, true)) return;
    _distanceCheckSystem->RegisterEventOnInAreaIdAnyAgent(exclusionArea->InstanceId(),
                                                          {this, &MinigameActorExclusionZone::HandleActorEnteredArea});
}

void MinigameActorExclusionZone::HandleEventEnded() {
    // The flag is lowered first, even if the system or the area has gone and there is nothing left
    // to remove from.
    if (!std::exchange(_isRegistered, false) || !_distanceCheckSystem || !exclusionArea) return;
    _distanceCheckSystem->RemoveEventOnInAreaIdAnyAgent(exclusionArea->InstanceId(),
                                                        {this, &MinigameActorExclusionZone::HandleActorEnteredArea});
}

void MinigameActorExclusionZone::HandleActorEnteredArea(DistanceCheckAgent& agent, DistanceCheckArea& area) {
    if (&area != exclusionArea.Get()) return;
    const Ref<Actor> actor = agent.Owner().GetComponentInParent<Actor>();
    if (!actor) return;
    const Ref<StateMachineModule> machine = actor->TryGetModule<StateMachineModule>();
    // An actor without a state machine, or whose machine refuses evictState at this moment, is
    // left as it is.
    if (machine && machine->CanChangeTo(evictState)) machine->ChangeState(evictState);
}

}  // namespace fernwick
