/*
 * Turns the motor's state into what the player sees, by way of one number, `_progress`.
 * `StartVacuum` and `StopVacuum` only flip `_active`; the update step then moves the progress up
 * or down and passes it on to the rotor, the cone and the particles. The step runs between
 * `OnActivateObject` and `OnDeactivateObject`, and needs the injected update service by then.
 */
#include "game/painting/vacuum/HandVacuumCleaner.h"

#include "game/core/update/PersistentUpdateService.h"
#include "game/grab/grips/GripBase.h"

namespace fernwick {

namespace {
const PropertyId SucktionOpacityProp("_Opacity");
/// Below it the cone is not drawn at all.
constexpr float VisibleProgress = 0.01f;
}  // namespace

void HandVacuumCleaner::Describe(Schema<HandVacuumCleaner>& schema) {
    schema.Field("progressSpeed", &HandVacuumCleaner::_progressSpeed)
        .Required("gripBase", &HandVacuumCleaner::_gripBase)
        .Required("rotor", &HandVacuumCleaner::_rotor)
        .Field("rotorMaxSpeed", &HandVacuumCleaner::_rotorMaxSpeed)
        .Required("sucktionMeshRenderer", &HandVacuumCleaner::_sucktionMeshRenderer)
        .Field("sucktionFx", &HandVacuumCleaner::_sucktionFx);
}

void HandVacuumCleaner::Inject(Container& services) { services.Fill(_persistentUpdateService); }

void HandVacuumCleaner::Awake() {
    _sucktionFx.Initialize();
    _sucktionFx.UpdateRate(0);
    UpdateSucktionMesh(0);
}

void HandVacuumCleaner::OnEnable() { ListenWhileEnabled(_gripBase, &GripBase::OnUngrab, &HandVacuumCleaner::OnUngrab); }

void HandVacuumCleaner::OnActivateObject() {
    // `Start` calls this too, so the flag keeps the step from being registered twice.
    if (_areUpdatesRegistered) return;
    _areUpdatesRegistered = true;
    _persistentUpdateService->RegisterUpdate(PersistentUpdateType::Regular, {this, &HandVacuumCleaner::UpdateStep},
                                             _updateHandle, true);
}

void HandVacuumCleaner::OnDeactivateObject() {
    if (!_areUpdatesRegistered) return;
    _areUpdatesRegistered = false;
    _persistentUpdateService->RemoveUpdate(PersistentUpdateType::Regular, _updateHandle);
}

void HandVacuumCleaner::UpdateSucktionMesh(float opacity) {
    _sucktionMeshRenderer->Properties().SetFloat(SucktionOpacityProp, opacity);
}

void HandVacuumCleaner::OnUngrab(bool) {
    // Needed here, because `UpdateStep` returns before it reaches the particles once the grip is
    // let go.
    _sucktionFx.UpdateRate(0);
    HideSuction();
}

void HandVacuumCleaner::HideSuction() { _sucktionMeshRenderer->SetEnabled(false); }

void HandVacuumCleaner::UpdateStep(float deltaTime) {
    // `_progress` stands still meanwhile, so a new grab goes on from the old value.
    if (!_gripBase->IsGrabbed()) {
        HideSuction();
        return;
    }
    // With a `_progressSpeed` of 2, winding up from 0 to 1 takes half a second.
    _progress = Clamp01(_progress + (_active ? 1.0f : -1.0f) * deltaTime * _progressSpeed);
    // At 10 turns per second, full progress and a frame of 0.02 seconds this adds 72 degrees.
    _rotor->SetLocalRotation(_rotor->LocalRotation() * Euler(_rotorMaxSpeed * 360 * deltaTime * _progress, 0, 0));
    UpdateSucktionMesh(_progress);
    _sucktionMeshRenderer->SetEnabled(_progress > VisibleProgress);
    _sucktionFx.UpdateRate(_progress);
}

}  // namespace fernwick
