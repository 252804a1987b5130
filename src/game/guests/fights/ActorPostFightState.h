#pragma once

#include "game/actors/states/StateBase.h"

namespace fernwick {

class Actor;
class ActorWorldPoints;

/// Where guests wait after the player has been knocked down, doing nothing until something else takes them on.
class ActorPostFightState final : public StateBase {
public:
    static void Describe(Schema<ActorPostFightState>& schema) { schema.Extends<StateBase>(); }

    ActorStates StateID() const override { return ActorStates::ActorPostFight; }
    bool IsHighPriority() const override { return true; }

private:
    void Inject(Container& services) override;
    void OnStartState() override {}
    void OnEndState() override;

    Ref<Actor> _actor;
    Ref<ActorWorldPoints> _worldPoints;
};

}  // namespace fernwick
