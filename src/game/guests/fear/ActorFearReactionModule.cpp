#include "game/guests/fear/ActorFearReactionModule.h"

#include "game/actors/body/ragdoll/RagdollModule.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/guests/activities/ActorPersonality.h"
#include "game/guests/events/EventCollector.h"
#include "game/progress/tutorial/ITutorialState.h"

namespace fernwick {

void ActorFearReactionModule::Describe(Schema<ActorFearReactionModule>& schema) {
    schema.Extends<ActorModule>()
        .Field("reactionEventTypes", &ActorFearReactionModule::_reactionEventTypes)
        .Field("useScareState", &ActorFearReactionModule::_useScareState);
}

void ActorFearReactionModule::Inject(Container& services) {
    services.Fill(_actor, _stateMachineModule);
    _actorPersonality = services.TryResolve<ActorPersonality>();
    _ragdollModule = services.TryResolve<RagdollModule>();
    _eventCollector = services.TryResolve<EventCollector>();
    _tutorial = services.TryResolve<ITutorialState>();
}

void ActorFearReactionModule::InitializeModule() {
    if (_eventCollector) _eventCollector->OnPositionEvent.Add(this, &ActorFearReactionModule::OnPositionEvent);
}

void ActorFearReactionModule::OnDestroy() {
    if (_eventCollector) _eventCollector->OnPositionEvent.Remove(this, &ActorFearReactionModule::OnPositionEvent);
}

void ActorFearReactionModule::OnPositionEvent(Vec3 position, float radius, ActorEventType eventType,
                                              bool isPlayerCaused) {
    if (!isPlayerCaused) return;
    if (_tutorial && _tutorial->IsTutorial() && _actor->ActorType() == ActorType::Boss) return;
    if (std::ranges::find(_reactionEventTypes, eventType) == _reactionEventTypes.end()) return;
    if (_stateMachineModule->IsCurrentStateHighPriority()) return;
    if (DistanceSquared(_actor->MoveableTransform().Position(), position) > Square(radius)) return;
    if (_ragdollModule && _ragdollModule->IsRagdoll()) return;

    if (_useScareState) {
        if (_stateMachineModule->CanChangeTo(ActorStates::ActorScare))
            _stateMachineModule->ChangeState(ActorStates::ActorScare);
        return;
    }
    const ActorCharacter character = _actorPersonality ? _actorPersonality->ActorCharacter() : ActorCharacter::Neutral;
    // A tough with a gun of its own squares up instead; until it can, it runs with the rest.
    if (character == ActorCharacter::Coward && _stateMachineModule->CanChangeTo(ActorStates::ActorSitCry))
        _stateMachineModule->ChangeState(ActorStates::ActorSitCry);
    else
        _stateMachineModule->ChangeState(ActorStates::ActorPanicRun);
}

}  // namespace fernwick
