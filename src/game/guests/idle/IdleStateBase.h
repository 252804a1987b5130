#pragma once

#include "game/actors/states/IIdleState.h"
#include "game/actors/states/StateBase.h"

namespace fernwick {

class Actor;
class AttentionModule;
class EyeTargets;
class ImposterModule;
class RagdollModule;
class SensorModuleBase;
class StateMachineModule;

/// The base of most guest and staff states. It owns the state's idle point, where the actor stands when it idles
/// here and where the return states bring it back, and while the state runs it listens to the actor's player sensor.
/// The point hangs below the state, not below the body, so it keeps its place while the body walks away.
class IdleStateBase : public StateBase, public IIdleState {
public:
    static void Describe(Schema<IdleStateBase>& schema);

    ActorStates StateID() const override { return _stateID; }
    bool UseStepByStep() const override { return false; }
    virtual Ref<SceneObject> TargetPoint() const { return _targetPoint; }
    void SetTargetPoint(Ref<SceneObject> point) { _targetPoint = std::move(point); }
    bool HasStartedOnce() const { return _hasStartedOnce; }

protected:
    void Inject(Container& services) override;
    void OnInitializeState() override;
    void OnDestroyState() override {}
    void OnStartState() override;
    void OnUpdateState(float) override {}
    void OnEndState() override;

    virtual void OnPlayerEnterArea();
    virtual void OnPlayerExitArea();
    virtual void OnPlayerDetected() {}
    virtual void OnPlayerLost() {}

    /// Puts the idle point where the scene placed the body.
    void MoveTargetPointToBody();

    Ref<Actor> _actor;
    Ref<EyeTargets> _eyeTargets;
    Ref<RagdollModule> _ragdollModule;
    Ref<ImposterModule> _imposterModule;
    Ref<SensorModuleBase> _sensorModule;
    Ref<AttentionModule> _attentionModule;

private:
    void HandleEnter() { OnPlayerEnterArea(); }
    void HandleExit() { OnPlayerExitArea(); }
    void HandleDetected() { OnPlayerDetected(); }
    void HandleLost() { OnPlayerLost(); }
    void DetachDetection();

    ActorStates _stateID = ActorStates::None;
    Ref<SceneObject> _targetPoint;
    bool _hasStartedOnce = false;
    bool _detectionAttached = false;
};

/// Where the return states bring the actor home: its idle state's point; or, for one that idles in a state with no
/// point of its own, the start point that one of its other states keeps, where the scene placed it.
Ref<SceneObject> HomePointOf(const StateMachineModule& machine, const Actor& actor);

}  // namespace fernwick
