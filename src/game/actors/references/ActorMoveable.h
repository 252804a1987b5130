#pragma once

#include "game/core/Game.h"

namespace fernwick {

class Actor;

/// Sits on an actor's moving body, so that lasers, sprays and gadgets that hit a collider find the actor.
class ActorMoveable final : public Component {
public:
    static void Describe(Schema<ActorMoveable>& schema);

    Ref<fernwick::Actor> Actor() const { return _actor; }

private:
    Ref<fernwick::Actor> _actor;
};

}  // namespace fernwick
