#pragma once

#include "game/guests/idle/GuestIdleStateBase.h"

namespace fernwick {

class VoicelineModule;

/// Dances on its spot for a while, then gets on with its next activity.
class IdleDanceState final : public GuestIdleStateBase {
public:
    static void Describe(Schema<IdleDanceState>& schema);

    ActorStates StateID() const override { return ActorStates::IdleDance; }
    bool UseStepByStep() const override { return true; }

private:
    void Inject(Container& services) override;
    void OnStartState() override;
    void OnEndState() override;
    Routine StepByStep() override;
    Vec2 danceDurationLimits{10, 30};  ///< Seconds, least and most, that one dance lasts.
    float danceDuration = 0;
    Ref<VoicelineModule> _voicelineModule;
};

}  // namespace fernwick
