#pragma once

#include "game/minigames/billiards/guest/BilliardistState.h"

namespace fernwick {

/// A shot on his own: he walks to the spot nearest the cue ball, lines up and strikes it at the best-aligned ball.
class ActorBilliardistHitBallState final : public BilliardistState {
public:
    static void Describe(Schema<ActorBilliardistHitBallState>& schema) { schema.Extends<BilliardistState>(); }

    ActorStates StateID() const override { return ActorStates::BilliardistHitBall; }

private:
    void OnStartState() override;
    Routine StepByStep() override;
    void OnEndState() override;
};

}  // namespace fernwick
