/*
 * Passes an agent's comings and goings on to a list of controllers. _wasActive is the last order
 * given, not the state of the objects, and the area events act only when they would change it. The
 * agent is listened to only while this component is enabled.
 */
#include "game/spatial/activity/AreaBasedActivityController.h"

namespace fernwick {

void AreaBasedActivityController::Describe(Schema<AreaBasedActivityController>& schema) {
    using Self = AreaBasedActivityController;
    schema.Required("targetAgent", &Self::_targetAgent)
        .Field("areaType", &Self::_areaType)
        .Field("targetArea", &Self::_targetArea)
        .Required("activityControllers", &Self::_activityControllers)
        .Field("useDelayedDeactivation", &Self::_useDelayedDeactivation)
        .Field("delay", &Self::_delay)
        .Field("useAdvancedDeactivationConditions", &Self::_useAdvancedDeactivationConditions)
        .Method("Activate", &Self::Activate)
        .Method("Deactivate", &Self::Deactivate);
}

void AreaBasedActivityController::Awake() {
    // Without the delay the objects are taken to be awake, so the first event that matters is a
    // leave. With it the flag starts false, so an early arrival can set it and thereby cancel the
    // sleep.
    _wasActive = !_useDelayedDeactivation;
    if (_useDelayedDeactivation) StartRoutine(DelayedDeactivationRoutine());
}

void AreaBasedActivityController::OnEnable() {
    _targetAgent->OnAgentInArea.Add(this, &AreaBasedActivityController::OnAgentInArea);
    _targetAgent->OnAgentLeaveArea.Add(this, &AreaBasedActivityController::OnAgentLeaveArea);
}

void AreaBasedActivityController::OnDisable() {
    _targetAgent->OnAgentInArea.RemoveAll(this);
    _targetAgent->OnAgentLeaveArea.RemoveAll(this);
}

void AreaBasedActivityController::Activate() {
    _wasActive = true;
    for (const Ref<ObjectActivityController>& controller : _activityControllers) controller->ActivateObject();
}

void AreaBasedActivityController::Deactivate() {
    _wasActive = false;
    // Forced, so it also works on objects that do not depend on presence and skips their own
    // delay; blockers and rest are still waited for.
    for (const Ref<ObjectActivityController>& controller : _activityControllers)
        controller->DeactivateObject(false, true);
}

bool AreaBasedActivityController::IsWatched(const DistanceCheckArea& area) const {
    if (NeedToCheckByReference()) return _targetArea == &area;
    return area.Function() == AreaFunction::GameZoneArea && area.ZoneType() == _areaType;
}

void AreaBasedActivityController::OnAgentInArea(DistanceCheckArea& area) {
    if (!_wasActive && IsWatched(area)) Activate();
}

void AreaBasedActivityController::OnAgentLeaveArea(DistanceCheckArea& area) {
    // By whereabouts, leaving one of two overlapping areas of the zone changes nothing, as the
    // agent is still in the other.
    const bool byWhereabouts = _useAdvancedDeactivationConditions && !NeedToCheckByReference();
    if (_wasActive && (byWhereabouts ? !_targetAgent->IsInArea(_areaType) : IsWatched(area))) Deactivate();
}

Routine AreaBasedActivityController::DelayedDeactivationRoutine() {
    co_await Seconds(_delay);
    if (!_wasActive) Deactivate();
}

}  // namespace fernwick
