#pragma once

#include "game/core/Game.h"

namespace fernwick {

class Actor;

/// Sits on an actor's moving body, which need not lie below the actor's root, so that whatever touches the body can
/// find the actor.
class ActorRef final : public Component {
public:
    static void Describe(Schema<ActorRef>& schema);

    /// Empty until the actor starts, and once it is gone.
    Ref<fernwick::Actor> Actor() const { return _actor; }
    void Init(fernwick::Actor& actor) { _actor = actor; }

private:
    Ref<fernwick::Actor> _actor;
};

}  // namespace fernwick
