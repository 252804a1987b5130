#pragma once

#include "game/minigames/billiards/guest/BilliardistState.h"

namespace fernwick {

/// Fools about with his cue at a spot by the wall: twirls it, plays it like a guitar or leans on it to yawn.
class ActorBilliardistJerkState final : public BilliardistState {
public:
    static void Describe(Schema<ActorBilliardistJerkState>& schema);

    ActorStates StateID() const override { return ActorStates::BilliardistJerk; }

private:
    void OnStartState() override;
    Routine StepByStep() override;
    void OnEndState() override;

    std::vector<std::string> _animations;  ///< The animator's states to pick from.
};

}  // namespace fernwick
