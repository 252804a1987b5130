#pragma once

#include "game/guests/fights/ActorFightStateBase.h"

namespace fernwick {

class VoicelineModule;

/// A guest chases its target with a boxer's sidestep, stops within arm's reach, squares up and punches or kicks.
/// A player out of reach, or hiding in the janitor's room, gets things thrown at instead.
class ActorFightState final : public ActorFightStateBase {
public:
    static void Describe(Schema<ActorFightState>& schema);

    ActorFightState() : ActorFightStateBase(10) {}

    /// With the clip of each attack that is started, for whatever shows the blow.
    Event<int> OnStartAttackAnimation;

    ActorStates StateID() const override { return ActorStates::ActorFight; }

private:
    void Inject(Container& services) override;
    void OnStartState() override;
    Routine StepByStep() override;
    void OnUpdateState(float deltaTime) override;
    void OnEndState() override;
    Routine VoiceLines();

    Ref<VoicelineModule> _voicelineModule;
    RoutineHandle _voiceLineCor;
};

}  // namespace fernwick
