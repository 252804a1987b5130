#pragma once

#include "game/guests/idle/IdleStateBase.h"

namespace fernwick {

class ActorWorldPoints;
class AnimatorModule;
class DJDesk;
class EmotionsModule;
class HeadIKModule;
class LocomotionAnimatorModule;

/// The DJ at the desk: starts the music, dances and scratches to it, and when the song ends steps back and goes on to
/// the next activity.
class IdleDJDanceState final : public IdleStateBase {
public:
    static void Describe(Schema<IdleDJDanceState>& schema);

    ActorStates StateID() const override { return ActorStates::IdleDJDance; }
    /// Not while the player has the desk.
    bool CanEnter() const override;
    bool UseStepByStep() const override { return true; }

    void OnClipCompleted();

private:
    void Inject(Container& services) override;
    void OnInitializeState() override;
    void OnStartState() override;
    Routine StepByStep() override;
    void OnEndState() override;
    Routine DelayedPlayRoutine();

    Ref<AnimatorModule> _animatorModule;
    Ref<HeadIKModule> _headIKModule;
    Ref<ActorWorldPoints> _worldPoints;
    Ref<EmotionsModule> _emotionsModule;
    Ref<DJDesk> _djDesk;
    Ref<LocomotionAnimatorModule> _locomotionAnimator;
    float _rotationCorrectionThreshold = 15;  ///< Degrees off the post's facing that it turns to mend.
    float _finishStrafeCrossfade = 0.5f;
    float _finishWaitDuration = 1;

    bool _isFinishing = false;
    bool _isFirstEnter = true;
    RoutineHandle _finishRoutine;
    RoutineHandle _delayedPlay;
};

}  // namespace fernwick
