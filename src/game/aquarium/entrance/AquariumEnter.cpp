/*
 * Turns the swing of the hinged flaps into a rate from 0 to 1 for the bubble effects. Awake makes
 * one slot for each flap and starts the effects at 0; Start and OnActivateObject both put Step on
 * the regular update, and a flag keeps that to one registration. The area events only flip a
 * second flag, which Step reads before it measures any flap.
 */
#include "game/aquarium/entrance/AquariumEnter.h"

#include "engine/physics/ArticulationBody.h"
#include "game/core/update/PersistentUpdateService.h"
#include "game/spatial/activity/ObjectActivityController.h"
#include "game/spatial/distance/DistanceCheckAgent.h"
#include "game/spatial/distance/DistanceCheckSystem.h"

namespace fernwick {

using Self = AquariumEnter;

void AquariumEnter::Describe(Schema<AquariumEnter>& schema) {
    schema.Required("articulationBodies", &Self::_articulationBodies)
        .Field("minMaxOpenAngles", &Self::_minMaxOpenAngles)
        .Field("enterFxs", &Self::_enterFxs)
        .Required("playArea", &Self::_playArea)
        .Field("playerAgentType", &Self::_playerAgentType);
}

void AquariumEnter::Inject(Container& services) { services.Fill(_distanceCheckSystem, _persistentUpdateService); }

void AquariumEnter::Awake() {
    _objectActivityController = GetComponent<ObjectActivityController>();
    _openValues.assign(_articulationBodies.size(), 0);
    for (DynamicFx& fx : _enterFxs) {
        fx.Initialize();
        fx.UpdateRate(0);
    }
}

void AquariumEnter::Start() { RegisterStep(); }

void AquariumEnter::OnActivateObject() { RegisterStep(); }

void AquariumEnter::OnDeactivateObject() {
    // The flag is tested and cleared in one go, so a second deactivation removes nothing.
    if (!std::exchange(_isUpdateRegistered, false)) return;
    _persistentUpdateService->RemoveUpdate(PersistentUpdateType::Regular, _updateHandle);
}

void AquariumEnter::RegisterStep() {
    // Start and OnActivateObject may both come here; the later one must not register the same
    // handle again.
    if (_isUpdateRegistered) return;
    _persistentUpdateService->RegisterUpdate(PersistentUpdateType::Regular, {this, &Self::Step}, _updateHandle, true);
    _isUpdateRegistered = true;
}

void AquariumEnter::OnEnable() {
    const int area = _playArea->InstanceId();
    _distanceCheckSystem->RegisterEventOnInAreaId(_playerAgentType, area, {this, &Self::OnPlayerEntered});
    _distanceCheckSystem->RegisterEventOnLeaveAreaId(_playerAgentType, area, {this, &Self::OnPlayerLeft});
}

void AquariumEnter::OnDisable() {
    if (!_distanceCheckSystem || !_playArea) return;
    const int area = _playArea->InstanceId();
    _distanceCheckSystem->RemoveEventOnInAreaId(_playerAgentType, area, {this, &Self::OnPlayerEntered});
    _distanceCheckSystem->RemoveEventOnLeaveAreaId(_playerAgentType, area, {this, &Self::OnPlayerLeft});
}

void AquariumEnter::OnPlayerEntered(DistanceCheckAgent&, DistanceCheckArea& area) {
    if (&area == _playArea.Get()) _isPlayerInArea = true;
}

void AquariumEnter::OnPlayerLeft(DistanceCheckAgent&, DistanceCheckArea& area) {
    if (&area == _playArea.Get()) _isPlayerInArea = false;
}

float AquariumEnter::TotalOpenAngle() const {
    float total = 0;
    for (const float value : _openValues) total += value;
    return total;
}

void AquariumEnter::Step(float) {
    // Away from the area neither the angles nor the rates are refreshed; both keep their last
    // values.
    if (!_isPlayerInArea) return;
    for (size_t i = 0; i < _articulationBodies.size(); ++i) {
        // A flap that is gone keeps its last angle in the sum.
        if (!_articulationBodies[i]) continue;
        float yaw = _articulationBodies[i]->Owner().LocalEulerAngles().y;
        // The yaw is brought to within half a turn either way: 350 becomes -10 and counts as 10
        // degrees open, not 350.
        if (yaw > 180) yaw -= 360;
        _openValues[i] = Abs(yaw);
    }
    const Vec2 range = _minMaxOpenAngles;
    // Equal ends would divide by zero, so they give 0. With a range of 10 to 60, a total of 35
    // gives 0.5.
    const float t = range.x == range.y ? 0 : Clamp01((TotalOpenAngle() - range.x) / (range.y - range.x));
    for (DynamicFx& fx : _enterFxs) fx.UpdateRate(t);
}

}  // namespace fernwick
