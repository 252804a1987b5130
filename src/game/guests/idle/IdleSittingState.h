#pragma once

#include "game/actors/states/ISitState.h"
#include "game/guests/idle/GuestIdleStateBase.h"

namespace fernwick {

/// Sits where it sits, and looks about a little.
class IdleSittingState final : public GuestIdleStateBase, public ISitState {
public:
    static void Describe(Schema<IdleSittingState>& schema);

    ActorStates StateID() const override { return ActorStates::IdleSitting; }
    bool CanGiveWay() const override { return false; }

private:
    void OnStartState() override;
    void OnEndState() override;
};

}  // namespace fernwick
