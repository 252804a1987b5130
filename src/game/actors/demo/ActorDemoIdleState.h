#pragma once

#include "game/actors/demo/ActorDemoStateBase.h"

namespace fernwick {

/// A demonstration actor standing about.
class ActorDemoIdleState final : public ActorDemoStateBase {
public:
    static void Describe(Schema<ActorDemoIdleState>& schema);

    ActorStates StateID() const override { return ActorStates::Idle; }
};

}  // namespace fernwick
