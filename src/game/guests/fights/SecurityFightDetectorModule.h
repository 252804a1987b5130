#pragma once

#include "game/actors/framework/ActorEventType.h"
#include "game/actors/framework/ActorModule.h"

namespace fernwick {

class Actor;
class EventCollector;
class FightCreator;
class StateMachineModule;

/// Puts a guard into the fights near it: it goes for the player who has just provoked a guest, or for the player who
/// is already fighting somebody, or else for whoever started a fight among the guests, and goes back to its post
/// when that fight is over.
class SecurityFightDetectorModule final : public ActorModule {
public:
    static void Describe(Schema<SecurityFightDetectorModule>& schema);

    void InitializeModule() override;

private:
    void Inject(Container& services) override;
    void OnDestroy() override;
    void OnActorEvent(Actor& actor, ActorEventType type);
    bool IsWithinReach(const Actor& actor) const;

    float _detectionRadius = 8;  ///< Metres between the guard and the guest in trouble.

    Ref<Actor> _actor;
    Ref<FightCreator> _fightCreator;
    Ref<EventCollector> _eventCollector;
    Ref<StateMachineModule> _stateMachineModule;
    float _detectionRadiusSqr = 0;
    Ref<Actor> _currentInstigator;  ///< The guest the guard is fighting on somebody else's behalf.
};

}  // namespace fernwick
