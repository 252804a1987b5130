#pragma once

#include "game/actors/framework/ILaserPointerFollower.h"
#include "game/actors/states/StateBase.h"

namespace engine {
class ParticleSystem;
}

namespace fernwick {

class Actor;
class AnimatorModule;
class AttentionModule;
class EyeTarget;
class HeadIKModule;
class LocomotionAnimatorModule;
class ObjectPooler;
class ParticlesPool;
class PickupHoldModule;
class SittingModule;
class VoicelineModule;

/// A guest that the laser pointer has touched drools, cries and trots after the dot, staring at it. After five
/// seconds of it, it throws up and collapses; once the dot has stopped coming for a few seconds, it goes back to
/// what it was doing.
class ActorLaserPointerFollowState final : public StateBase, public ILaserPointerFollower {
public:
    static void Describe(Schema<ActorLaserPointerFollowState>& schema);

    ActorStates StateID() const override { return ActorStates::LaserPointerFollow; }
    bool IsHighPriority() const override { return true; }
    bool UseStepByStep() const override { return true; }

    void UpdatePointTarget(SceneObject& pointTarget) override;
    void UpdateAttentionTarget(EyeTarget& followTarget) override;
    void UpdateFollowTargetPosition() override;

private:
    void Inject(Container& services) override;
    void OnInitializeState() override;
    void OnStartState() override;
    Routine StepByStep() override;
    void OnUpdateState(float deltaTime) override;
    void OnEndState() override;
    Routine ExitAfterSilence(int stateId, float delay);
    void StartVomitFx();
    float DistanceToTarget() const;

    float _offsetToFollowTarget = 1;  ///< Metres from the dot at which it stops walking.
    float _exitStateDuration = 3;     ///< Mean seconds without the dot before it gives up.
    float _followTimeToVomit = 5;     ///< Seconds.
    Ref<SceneObject> _droolsFxPoint;
    Ref<SceneObject> _vomitFxPoint;

    Ref<Actor> _actor;
    Ref<AttentionModule> _attentionModule;
    Ref<LocomotionAnimatorModule> _locomotionModule;
    Ref<SittingModule> _sittingModule;
    Ref<AnimatorModule> _animatorModule;
    Ref<HeadIKModule> _headIKModule;
    Ref<ObjectPooler> _objectPooler;
    Ref<PickupHoldModule> _pickupHoldModule;
    Ref<VoicelineModule> _voicelineModule;

    Ref<SceneObject> _target;
    Ref<SceneObject> _pointTarget;
    Ref<EyeTarget> _pointAttentionTarget;
    RoutineHandle _exitStateCor;
    Ref<ParticlesPool> _droolsFxPool;
    Ref<ParticlesPool> _vomitFxPool;
    Ref<ParticleSystem> _droolsFx;
    Ref<ParticleSystem> _vomitFx;
    bool _isVomiting = false;
};

}  // namespace fernwick
