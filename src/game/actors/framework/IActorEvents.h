#pragma once

#include "game/actors/framework/ActorEventType.h"
#include "game/core/Game.h"

namespace fernwick {

class Actor;

/// What an actor's own modules tell the rest of the club about it: that the player hit it, that it went down. The
/// scene's notice board of the guests answers for it; a scene without one hears nothing.
class IActorEvents {
public:
    virtual ~IActorEvents() = default;
    virtual void RaiseActorEvent(Actor& actor, ActorEventType type) = 0;
    /// Once per knockout.
    virtual void RaiseActorKnockedOut(Actor& actor, bool isPlayerCaused) = 0;
    /// Something that guests around a place may notice: a shot, a blast.
    virtual void RaisePositionEvent(Vec3 position, float radius, ActorEventType type, bool isPlayerCaused) = 0;
};

}  // namespace fernwick
