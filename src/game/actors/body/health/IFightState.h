#pragma once

#include "game/core/Game.h"

namespace fernwick {

class Actor;
class FightTarget;

/// A state that attacks a fight target: it is told the target before it is entered.
class IFightState {
public:
    virtual ~IFightState() = default;
    virtual void UpdateFightTarget(Ref<fernwick::FightTarget> fightTarget) = 0;
};

/// A state that names the target it attacks while it runs.
class IFightTargetProvider {
public:
    virtual ~IFightTargetProvider() = default;
    virtual Ref<fernwick::FightTarget> FightTarget() const = 0;
};

/// Starts fights against the player; the club's service behind it knows every guest.
class IFightStarter {
public:
    virtual ~IFightStarter() = default;
    virtual void FightWithPlayer(Actor& actor) = 0;
};

}  // namespace fernwick
