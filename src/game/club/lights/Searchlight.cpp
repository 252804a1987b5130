/*
 * Scales a glare effect by how directly the player looks into the lamp. Enter and leave events set
 * a flag, and the registered update step does its work only while that flag is set.
 */
#include "game/club/lights/Searchlight.h"

namespace fernwick {
namespace {

using Self = Searchlight;

constexpr float CosineOfFirstGlare = 0.5f;

}  // namespace

void Searchlight::Describe(Schema<Searchlight>& schema) {
    schema.Required("lightPoint", &Self::_lightPoint)
        .Required("minMaxShineScale", &Self::_minMaxShineScale)
        .Required("shineFxTransform", &Self::_shineFxTransform)
        .Required("activateArea", &Self::_activateArea);
}

void Searchlight::OnEnable() {
    ListenWhileEnabled(_playerDistanceCheckAgent, &DistanceCheckAgent::OnAgentInArea, &Self::OnPlayerEnterArea);
    ListenWhileEnabled(_playerDistanceCheckAgent, &DistanceCheckAgent::OnAgentLeaveArea, &Self::OnPlayerLeaveArea);
    _persistentUpdateService->RegisterUpdate(PersistentUpdateType::Regular, {this, &Self::UpdateStep}, _updateHandle,
                                             true);
}

void Searchlight::OnDisable() { _persistentUpdateService->RemoveUpdate(PersistentUpdateType::Regular, _updateHandle); }

void Searchlight::OnPlayerEnterArea(DistanceCheckArea& area) {
    // The agent reports areas by reference, so comparing addresses picks out this lamp's own.
    if (&area == &*_activateArea) _isPlayerInArea = true;
}

void Searchlight::OnPlayerLeaveArea(DistanceCheckArea& area) {
    if (&area == &*_activateArea) _isPlayerInArea = false;
}

void Searchlight::UpdateStep(float) {
    // Outside the area the glare keeps its last scale.
    if (!_isPlayerInArea) return;
    // Looking straight up the beam sets the two directions opposite, so the negated dot product is
    // 1 there; 0.75 falls midway between the two scales.
    const float facing = -Dot(_lightPoint->Up(), _playerDistanceCheckAgent->Owner().Forward());
    _shineFxTransform->SetLocalScale(
        Vec3(Remap(facing, CosineOfFirstGlare, 1, _minMaxShineScale.x, _minMaxShineScale.y)));
}

}  // namespace fernwick
