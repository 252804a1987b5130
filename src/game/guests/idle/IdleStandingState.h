#pragma once

#include "game/guests/idle/GuestIdleStateBase.h"

namespace fernwick {

/// Stands about for one idle cycle, now and then stretching or looking round, then gets on with its next activity.
class IdleStandingState final : public GuestIdleStateBase {
public:
    static void Describe(Schema<IdleStandingState>& schema);

    ActorStates StateID() const override { return ActorStates::IdleStanding; }
    bool UseStepByStep() const override { return true; }

private:
    void OnStartState() override;
    void OnEndState() override;
    Routine StepByStep() override;
    Vec2 _idleDurationLimits{5, 10};           ///< Seconds, least and most, of one cycle.
    std::vector<std::string> _idleAnimations;  ///< The little things it does meanwhile, by their state names.
    float _idleDuration = 0;
};

}  // namespace fernwick
