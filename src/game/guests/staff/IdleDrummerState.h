#pragma once

#include "game/core/enums/TypeKeys.h"
#include "game/guests/idle/IdleStateBase.h"

namespace fernwick {

class ActorWorldPoints;
class AnimatorModule;
class DJDesk;
class DrumsLogic;
class EmotionsModule;
class HeadIKModule;
class LocomotionAnimatorModule;
class PickupHoldModule;

/// The drummer at the kit: brings in the song's drums, beats along while they sound and sits back 0.5 s after they
/// fall quiet; when the song ends, stands and goes on to the next activity.
class IdleDrummerState final : public IdleStateBase {
public:
    static void Describe(Schema<IdleDrummerState>& schema);

    ActorStates StateID() const override { return ActorStates::IdleDrummer; }
    /// Not while his kit is away, as it is while the player plays the drums.
    bool CanEnter() const override;
    bool UseStepByStep() const override { return true; }
    bool IsDrumming() const { return _isDruming; }

    void OnUpdateDrums();
    void OnClipCompleted();

private:
    void Inject(Container& services) override;
    void OnInitializeState() override;
    void OnStartState() override;
    Routine StepByStep() override;
    void OnUpdateState(float deltaTime) override;
    void OnEndState() override;
    Routine StopDrummingRoutine();

    Ref<AnimatorModule> _animatorModule;
    Ref<HeadIKModule> _headIKModule;
    Ref<ActorWorldPoints> _worldPoints;
    Ref<PickupHoldModule> _pickupHoldModule;
    Ref<EmotionsModule> _emotionsModule;
    Ref<DJDesk> _djDesk;
    Ref<DrumsLogic> _drumsLogic;
    Ref<LocomotionAnimatorModule> _locomotionAnimator;
    Ref<SceneObject> _leftDrumPoint;
    Ref<SceneObject> _rightDrumPoint;
    PickupTypes _drumStickPickupType{0};
    float _rotationCorrectionThreshold = 15;
    float _finishStrafeCrossfade = 0.5f;
    float _finishWaitDuration = 1;

    float _drumDuration = 0;
    bool _isDruming = false;
    bool _isFinishing = false;
    RoutineHandle _stopDrumming;
    RoutineHandle _finishRoutine;
};

}  // namespace fernwick
