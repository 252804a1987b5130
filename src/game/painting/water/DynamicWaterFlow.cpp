/*
 * Drives a `WaterFlow` from a plain on and off. `ActivateFlow` and `DeactivateFlow` set
 * `targetFlow`, and the update step, registered while the component is enabled, eases the valve
 * towards it and casts the ray. The hiding is delayed, so the step keeps running while the stream
 * closes.
 */
#include "game/painting/water/DynamicWaterFlow.h"

#include "game/core/update/PersistentUpdateService.h"
#include "game/painting/water/WaterFlow.h"

namespace fernwick {

namespace {
constexpr float HideDelay = 1;  ///< Seconds from switching off to hiding.
}  // namespace

void DynamicWaterFlow::Describe(Schema<DynamicWaterFlow>& schema) {
    schema.Required("waterFlow", &DynamicWaterFlow::waterFlow).Field("hitLayer", &DynamicWaterFlow::_hitLayer);
}

void DynamicWaterFlow::Inject(Container& services) { services.Fill(_persistentUpdateService); }

void DynamicWaterFlow::OnEnable() {
    if (_isUpdateRegistered) return;
    _isUpdateRegistered = true;
    _persistentUpdateService->RegisterUpdate(PersistentUpdateType::Regular, {this, &DynamicWaterFlow::UpdateStep},
                                             _updateHandle, false);
}

void DynamicWaterFlow::OnDisable() {
    // A hide left pending could otherwise strike after the object is shown again.
    _deactivating.Stop();
    if (!_isUpdateRegistered) return;
    _isUpdateRegistered = false;
    _persistentUpdateService->RemoveUpdate(PersistentUpdateType::Regular, _updateHandle);
}

void DynamicWaterFlow::ActivateFlow() {
    Owner().SetActive(true);
    _deactivating.Stop();
    waterFlow->OnActivateObject();
    targetFlow = 1;
}

void DynamicWaterFlow::DeactivateFlow() {
    targetFlow = 0;
    // An inactive object has nothing to hide.
    if (Owner().IsActive()) RestartRoutine(_deactivating, DeactivatingFlow());
    waterFlow->OnDeactivateObject();
}

void DynamicWaterFlow::UpdateStep(float) {
    // Comes before the cast, because it rebuilds the points that the ray follows.
    waterFlow->UpdateValve(targetFlow, false);
    RaycastHit hit;
    waterFlow->Raycast(hit, {_hitLayer, Triggers::Ignore});
}

Routine DynamicWaterFlow::DeactivatingFlow() {
    co_await Seconds(HideDelay);
    Owner().SetActive(false);
}

}  // namespace fernwick
