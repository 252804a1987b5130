#pragma once

#include "game/actors/states/StateBase.h"
#include "game/actors/voice/VoicelineType.h"

namespace fernwick {

class Actor;
class ActorWorldPoints;
class AnimatorModule;
class HeadIKModule;
class LocomotionAnimatorModule;
class VoicelineModule;

/// The guest goes to stand before the stage, cheers or boos the band a few times, and gets on with its evening.
class ActorMusiciansSupportState final : public StateBase {
public:
    static void Describe(Schema<ActorMusiciansSupportState>& schema) { schema.Extends<StateBase>(); }

    ActorStates StateID() const override { return ActorStates::MusiciansSupport; }
    bool UseStepByStep() const override { return true; }

    /// The move and the line of one roll from 0 to 99: a third applauds, a third boos and the rest cheer.
    static std::pair<int, VoicelineType> SupportFor(int roll);

private:
    void Inject(Container& services) override;
    void OnStartState() override;
    Routine StepByStep() override;
    void OnEndState() override;

    Ref<LocomotionAnimatorModule> _locomotion;
    Ref<ActorWorldPoints> _worldPoints;
    Ref<AnimatorModule> _animatorModule;
    Ref<HeadIKModule> _headIKModule;
    Ref<VoicelineModule> _voicelineModule;
    Ref<Actor> _actorKorral;
};

}  // namespace fernwick
