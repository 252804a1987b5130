#pragma once

#include "game/actors/demo/ActorDemoStateBase.h"

namespace fernwick {

/// A demonstration actor on the move.
class ActorDemoWalkState final : public ActorDemoStateBase {
public:
    static void Describe(Schema<ActorDemoWalkState>& schema);

    ActorStates StateID() const override { return ActorStates::Walk; }
};

}  // namespace fernwick
