#pragma once

#include "game/actors/states/StateBase.h"
#include "game/core/enums/TypeKeys.h"
#include "game/hud/hints/IStateHintable.h"

namespace fernwick {

class Actor;
class ActorWorldPoints;
class AnimatorModule;
class FxOnTrigger;
class Graffity;
class GraffityLogic;
class ITutorialState;
class LocomotionAnimatorModule;
class PickupHoldModule;
class VoicelineModule;

/// Takes a can of paint, walks up to a free bare stretch of wall and sprays a graffito on it, which shows bit by bit
/// while the guest paints and a marker beside the state fills. The graffito is then the messes' own, to be painted
/// over and paid for.
class ActorStartGraffityState final : public StateBase, public IStateHintable {
public:
    static void Describe(Schema<ActorStartGraffityState>& schema);

    ActorStates StateID() const override { return ActorStates::StartGraffity; }
    bool CanEnter() const override;
    bool UseStepByStep() const override { return true; }

    /// The graffito of the current run, or null.
    Ref<Graffity> TargetGraffity() const { return _targetGraffity; }

private:
    void Inject(Container& services) override;
    void OnInitializeState() override;
    void OnDestroy() override;
    void OnStartState() override {}
    Routine StepByStep() override;
    void OnEndState() override;
    Routine FxOnTriggerRoutine();
    void StopFx();

    float _movePointOffset = 0;  ///< Metres in front of the wall where the guest stands.
    PickupTypes _sprayType;
    Ref<SceneObject> _sprayPoint;  ///< The hand that holds the can.
    float _animationDuration = 0;  ///< Seconds of painting.

    Ref<PickupHoldModule> _pickupHoldModule;
    Ref<LocomotionAnimatorModule> _locomotionAnimator;
    Ref<ActorWorldPoints> _worldPoints;
    Ref<GraffityLogic> _graffityLogic;
    Ref<AnimatorModule> _animatorModule;
    Ref<ITutorialState> _tutorial;          ///< Optional.
    Ref<VoicelineModule> _voicelineModule;  ///< Optional.
    Ref<Actor> _actorKorral;

    Ref<Graffity> _targetGraffity;
    Ref<SceneObject> _movePoint;  ///< In front of the wall; it belongs to no parent.
    RoutineHandle _fxOnTriggerCor;
    Ref<FxOnTrigger> _fxOnTrigger;
    bool _isHintActive = false;
};

}  // namespace fernwick
