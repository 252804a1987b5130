#pragma once

#include "game/actors/framework/ActorEventType.h"
#include "game/actors/framework/ActorModule.h"

namespace fernwick {

class Actor;
class ActorDisarmedState;
class ActorPersonality;
class EventCollector;
class FightCreator;
class ITutorialState;
class RagdollModule;
class StateMachineModule;

/// Lets a guest take fright at a shot or a blast nearby that the player caused: by its character it runs, or sits
/// down and cries; a tough with a gun of its own is outraged and turns it on the player.
class ActorFearReactionModule final : public ActorModule {
public:
    static void Describe(Schema<ActorFearReactionModule>& schema);

    void InitializeModule() override;

private:
    void Inject(Container& services) override;
    void OnDestroy() override;
    void OnPositionEvent(Vec3 position, float radius, ActorEventType eventType, bool isPlayerCaused);
    /// The states are all there a moment after the guest is made.
    Routine DelayedInitialize();

    std::vector<ActorEventType> _reactionEventTypes;
    bool _useScareState = false;  ///< Every character reacts with the scare.

    Ref<Actor> _actor;
    Ref<StateMachineModule> _stateMachineModule;
    Ref<ActorPersonality> _actorPersonality;
    Ref<RagdollModule> _ragdollModule;
    Ref<EventCollector> _eventCollector;
    Ref<ITutorialState> _tutorial;
    Ref<FightCreator> _fightCreator;
    Ref<ActorDisarmedState> _disarmedState;
};

}  // namespace fernwick
