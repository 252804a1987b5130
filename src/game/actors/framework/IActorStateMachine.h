#pragma once

#include "game/actors/framework/ActorStates.h"

namespace fernwick {

/// What the actor's root asks of its state machine, which is a module built on it.
class IActorStateMachine {
public:
    virtual void ChangeState(int stateID) = 0;
    /// Whether the state the actor is in lets it step aside for a player who walks into it.
    virtual bool CanGiveWay() const = 0;

protected:
    ~IActorStateMachine() = default;
};

}  // namespace fernwick
