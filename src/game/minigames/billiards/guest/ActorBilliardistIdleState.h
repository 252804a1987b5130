#pragma once

#include "game/minigames/billiards/guest/BilliardistState.h"

namespace fernwick {

/// Stands at the table with his cue for a while, then moves on to his next activity.
class ActorBilliardistIdleState final : public BilliardistState {
public:
    static void Describe(Schema<ActorBilliardistIdleState>& schema);

    ActorStates StateID() const override { return ActorStates::BilliardistIdle; }

private:
    void OnStartState() override;
    Routine StepByStep() override;
    void OnEndState() override;

    float _idleDuration = 5;  ///< Seconds.
};

}  // namespace fernwick
