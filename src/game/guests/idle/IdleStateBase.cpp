/*
 * Creates the idle point and manages the player sensor's listeners in two stages. While the state
 * runs it hears the player enter and leave the area; only between those two does it also listen
 * for detection. Ending the state undoes both stages. HomePointOf lets the return states find the
 * point again.
 */
#include "game/guests/idle/IdleStateBase.h"

#include "game/actors/animation/AnimatorModule.h"
#include "game/actors/body/ragdoll/RagdollModule.h"
#include "game/actors/culling/ImposterModule.h"
#include "game/actors/eyetargets/EyeTargets.h"
#include "game/actors/face/attention/AttentionModule.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/sensors/SensorModuleBase.h"
#include "game/actors/states/StateMachineModule.h"

namespace fernwick {

void IdleStateBase::Describe(Schema<IdleStateBase>& schema) { schema.Extends<StateBase>(); }

// The actor is used unchecked further down, so it has to be there; the modules that follow may be
// null and need a check before use.
void IdleStateBase::Inject(Container& services) {
    services.Fill(_actor);
    _eyeTargets = services.TryResolve<EyeTargets>();
    _ragdollModule = services.TryResolve<RagdollModule>();
    _imposterModule = services.TryResolve<ImposterModule>();
    _sensorModule = services.TryResolve<SensorModuleBase>();
    _attentionModule = services.TryResolve<AttentionModule>();
}

void IdleStateBase::OnInitializeState() {
    SceneObject& point = SceneObject::Create("IdlePoint", &Owner());
    point.SetWorldPose(Owner().WorldPose());
    _targetPoint = point;
    // Kept with the actor as well, where HomePointOf looks when the idle state offers no point.
    _actor->SetTemp(ActorTempValues::StartPoint, _targetPoint);
}

void IdleStateBase::MoveTargetPointToBody() {
    if (const Ref<AnimatorModule> animator = _actor->GetModule<AnimatorModule>(); animator && _targetPoint) {
        _targetPoint->SetWorldPose(animator->Root().WorldPose());
    }
}

void IdleStateBase::OnStartState() {
    if (_sensorModule) {
        _sensorModule->OnPlayerEnterArea.Add(this, &IdleStateBase::HandleEnter);
        _sensorModule->OnPlayerExitArea.Add(this, &IdleStateBase::HandleExit);
    }
    // Nothing resets this, so it stays true through later ends and restarts.
    _hasStartedOnce = true;
}

void IdleStateBase::OnEndState() {
    if (!_sensorModule) return;
    _sensorModule->OnPlayerEnterArea.Remove(this, &IdleStateBase::HandleEnter);
    _sensorModule->OnPlayerExitArea.Remove(this, &IdleStateBase::HandleExit);
    // The state can end with the player still in the area, when no exit has removed the detection
    // listeners yet.
    DetachDetection();
}

// The flag keeps a repeated enter from adding the listeners twice. A derived state that overrides
// this without calling it hears no detection.
void IdleStateBase::OnPlayerEnterArea() {
    if (!_sensorModule || _detectionAttached) return;
    _detectionAttached = true;
    _sensorModule->OnPlayerDetected.Add(this, &IdleStateBase::HandleDetected);
    _sensorModule->OnPlayerLost.Add(this, &IdleStateBase::HandleLost);
}

void IdleStateBase::OnPlayerExitArea() { DetachDetection(); }

void IdleStateBase::DetachDetection() {
    // Clears the flag as it reads it, so a second call, as when the state ends after the player
    // left, does nothing. A set flag also means the sensor exists.
    if (!std::exchange(_detectionAttached, false)) return;
    _sensorModule->OnPlayerDetected.Remove(this, &IdleStateBase::HandleDetected);
    _sensorModule->OnPlayerLost.Remove(this, &IdleStateBase::HandleLost);
}

Ref<SceneObject> HomePointOf(const StateMachineModule& machine, const Actor& actor) {
    if (const Ref<IdleStateBase> idle = machine.IdleState().As<IdleStateBase>(); idle && idle->TargetPoint()) {
        return idle->TargetPoint();
    }
    return actor.GetTemp<Ref<SceneObject>>(ActorTempValues::StartPoint);
}

}  // namespace fernwick
