#pragma once

#include "engine/assets/Asset.h"
#include "game/core/Game.h"

namespace engine {
class Sprite;
}

namespace fernwick {

/// What the use button does while the player stands in some place. A stop may come without a start.
class IZoneInteraction {
public:
    Event<> InteractionStarted;
    Event<> InteractionStopped;
    Event<bool> PlayerInZoneChanged;

    virtual bool PlayerInZone() const = 0;
    virtual Asset<Sprite> UseSprite() const = 0;
    virtual void StartInteraction() = 0;
    virtual void StopInteraction() = 0;
    /// Whether the use button leaves the place's own action to whatever with a use of its own the hand holds.
    virtual bool GivesWayToTheHand() const { return false; }

protected:
    ~IZoneInteraction() = default;
};

}  // namespace fernwick
