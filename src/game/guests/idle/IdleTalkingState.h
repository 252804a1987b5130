#pragma once

#include "game/guests/idle/GuestIdleStateBase.h"

namespace fernwick {

/// Stands and chats, looking about freely.
class IdleTalkingState final : public GuestIdleStateBase {
public:
    static void Describe(Schema<IdleTalkingState>& schema);

    ActorStates StateID() const override { return ActorStates::IdleTalk; }

private:
    void OnStartState() override;
    void OnEndState() override;
};

}  // namespace fernwick
