#pragma once

#include <map>

#include "game/actors/body/health/IFightState.h"
#include "game/actors/framework/ActorStates.h"
#include "game/actors/framework/ActorType.h"
#include "game/core/Game.h"

namespace fernwick {

class Actor;
class ActorsContainer;
class FightTarget;
class MinigameActivityService;
class StateMachineModule;

/// Starts and stops the club's fights: a guest against the player, against another guest, or a few guests at once
/// against one victim. The fight itself is the attacker's own state.
class FightCreator final : public Component, public IFightStarter {
public:
    static void Describe(Schema<FightCreator>& schema);

    Ref<FightTarget> PlayerFightTarget() const { return _playerFightTarget; }

    void FightWithPlayer(Actor& actor) override;
    void FightWithTarget(Actor& actor, Ref<FightTarget> target);
    void MassFightActor(Actor& victim);
    void StopMassFightActor(Actor& victim);
    void StopAllFightsAgainstPlayer();

    /// Sends a guest back to its routine; one that has no way back starts again from its first state.
    static void ReturnToRoutine(StateMachineModule& machine);

    /// Every actor that can be fought, in the order of the actors' container.
    const std::vector<std::pair<Ref<Actor>, Ref<FightTarget>>>& ActorFightTargets() const { return _actorFightTargets; }

private:
    void Inject(Container& services) override;
    void Start() override;
    /// Gives the actor's fight state the target, and sends it.
    static bool SendAgainst(Actor& actor, const Ref<FightTarget>& target);

    Ref<FightTarget> _playerFightTarget;
    float _massFightDetectRadius = 4;  ///< Metres round the victim.
    int _maxCountOfMassFighters = 3;
    std::vector<ActorStates> _unfightableStates;  ///< Guests doing these never join a crowd's fight.
    std::vector<ActorType> _excludedAttackerActorTypes;

    Ref<ActorsContainer> _actorsContainer;
    Ref<MinigameActivityService> _minigameActivity;
    std::vector<std::pair<Ref<Actor>, Ref<FightTarget>>> _actorFightTargets;
    std::map<const Actor*, std::vector<Ref<Actor>>> _massFightAttackers;
};

}  // namespace fernwick
