/*
 * Pours agent for a limited time: _savedProgress holds the seconds left, and each regular update
 * takes its own time off them. That update also moves _deltaCapacity, from which the valve opening
 * and _isFlowing follow. The fixed update then casts the stream while _isFlowing is set and soaks
 * one stain at most per step.
 */
#include "game/painting/agent/CleanAgentDozator.h"

#include "game/core/update/PersistentUpdateService.h"
#include "game/painting/agent/AgentCleanable.h"
#include "game/painting/water/WaterFlow.h"
#include "game/spatial/activity/ObjectActivityController.h"

namespace fernwick {

void CleanAgentDozator::Describe(Schema<CleanAgentDozator>& schema) {
    schema.Field("objectActivityController", &CleanAgentDozator::_objectActivityController)
        .Required("flow", &CleanAgentDozator::_flow)
        .Required("hitLayer", &CleanAgentDozator::_hitLayer)
        .Field("hitTriggerLayer", &CleanAgentDozator::_hitTriggerLayer)
        .Field("flowDuration", &CleanAgentDozator::_flowDuration)
        .Field("cleanSpeed", &CleanAgentDozator::_cleanSpeed)
        .Field("deltaCapacity", &CleanAgentDozator::_deltaCapacity)
        .Field("deltaCapacityHideSpeed", &CleanAgentDozator::_deltaCapacityHideSpeed)
        .Field("maxDeltaCapacity", &CleanAgentDozator::_maxDeltaCapacity)
        .Field("deltaIncreaseSpeed", &CleanAgentDozator::_deltaIncreaseSpeed)
        .Method("Activate", &CleanAgentDozator::Activate);
}

void CleanAgentDozator::Inject(Container& services) { services.Fill(_updates); }

void CleanAgentDozator::Awake() {
    // The controller is optional; without one, no activity is added to the handle.
    if (_objectActivityController) _updateHandle.AddHandleActivity(_objectActivityController);
}

void CleanAgentDozator::OnEnable() {
    _updates->RegisterUpdate(PersistentUpdateType::Regular, {this, &CleanAgentDozator::UpdateStep}, _updateHandle,
                             true);
    _updates->RegisterUpdate(PersistentUpdateType::Fixed, {this, &CleanAgentDozator::FixedUpdateStep},
                             _fixedUpdateHandle, true);
}

void CleanAgentDozator::OnDisable() {
    _updates->RemoveUpdate(PersistentUpdateType::Regular, _updateHandle);
    _updates->RemoveUpdate(PersistentUpdateType::Fixed, _fixedUpdateHandle);
}

void CleanAgentDozator::UpdateStep(float deltaTime) {
    // Once the time is used up, the valve is shut and the flow flag lowered, which makes the fixed
    // update turn the effects off.
    if (_savedProgress <= 0) {
        _flow->UpdateValve(0);
        _isFlowing = false;
        return;
    }
    const float remaining = _savedProgress - deltaTime;
    // The level sinks at its own rate and stops at zero.
    float level = std::max(_deltaCapacity - _deltaCapacityHideSpeed * deltaTime, 0.0f);
    // The last step can overshoot: 0.01 seconds left less a step of 0.02 gives -0.01. The test
    // keeps such a remainder from pulling the level below zero.
    if (remaining * _deltaIncreaseSpeed > 0) level += remaining * _deltaIncreaseSpeed;
    _deltaCapacity = std::min(level, _maxDeltaCapacity);
    // The level may be allowed above 1 by _maxDeltaCapacity, but the valve takes 1 at most. At 1.5
    // it stays fully open until the level has sunk below 1.
    _currentFlow = Clamp01(_deltaCapacity);
    _savedProgress = remaining;
    _flow->UpdateValve(_currentFlow);
    // This compares the level itself, not the clamped flow; at exactly ShutValve it does not count
    // as flowing.
    _isFlowing = _deltaCapacity > WaterFlow::ShutValve;
}

void CleanAgentDozator::FixedUpdateStep(float deltaTime) {
    if (!_isFlowing) {
        _flow->ChangeFxState(false);
        return;
    }
    RaycastHit hit;
    // With no trigger layers set, this cast is skipped altogether.
    const bool onTrigger = _hitTriggerLayer != LayerMask() && _flow->Raycast(hit, {_hitTriggerLayer, Triggers::Hit});
    // Solids are tried only when no trigger was hit, so both casts can share one hit, and past
    // this line it is filled.
    if (!onTrigger && !_flow->Raycast(hit, {_hitLayer, Triggers::Ignore})) return;
    // Scaled by the fixed step, so _cleanSpeed is an amount per second: at 1, a step of 0.02 adds
    // 0.02.
    if (const Ref<AgentCleanable> stain = AgentCleanable::FindFrom(*hit.collider))
        stain->UpdateFullness(_cleanSpeed * deltaTime);
}

}  // namespace fernwick
