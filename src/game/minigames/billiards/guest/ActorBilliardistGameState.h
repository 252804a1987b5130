#pragma once

#include "game/minigames/billiards/guest/BilliardistState.h"

namespace fernwick {

/// A game against the player, which the table starts while the player holds a cue in the games room: he waits for the
/// player's stroke and for the cue ball to rest, walks to the spot nearest it and plays back, and so on until the
/// table sends him back to his round.
class ActorBilliardistGameState final : public BilliardistState {
public:
    static void Describe(Schema<ActorBilliardistGameState>& schema) { schema.Extends<BilliardistState>(); }

    ActorStates StateID() const override { return ActorStates::BilliardistGame; }

private:
    void OnStartState() override;
    Routine StepByStep() override;
    void OnEndState() override;
    void OnShot() override;
};

}  // namespace fernwick
