#pragma once

#include "game/actors/framework/IActorEvents.h"
#include "game/core/Game.h"

namespace fernwick {

class Actor;

/// The scene's notice board for what happens to actors: knockouts, fights, blows, shots and blasts. Whoever raises
/// an event and whoever listens to it know only this board; listeners run at once, in the order they were added.
class EventCollector final : public Component, public IActorEvents {
public:
    static void Describe(Schema<EventCollector>& schema) { schema.NoSettings(); }

    /// The actor that the event is about.
    Event<Actor&, ActorEventType> OnActorEvent;
    /// Where it happened, how far it reaches, and whether the player caused it.
    Event<Vec3, float, ActorEventType, bool> OnPositionEvent;
    /// Once per knockout, with whether the player caused it.
    Event<Actor&, bool> OnActorKnockedOut;

    void RaiseActorEvent(Actor& actor, ActorEventType type) override { OnActorEvent(actor, type); }
    void RaiseActorKnockedOut(Actor& actor, bool isPlayerCaused) override { OnActorKnockedOut(actor, isPlayerCaused); }
    void RaisePositionEvent(Vec3 position, float radius, ActorEventType type, bool isPlayerCaused) override {
        OnPositionEvent(position, radius, type, isPlayerCaused);
    }
};

}  // namespace fernwick
