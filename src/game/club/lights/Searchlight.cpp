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
    _playerDistanceCheckAgent->OnAgentInArea.Add(this, &Self::OnPlayerEnterArea);
    _playerDistanceCheckAgent->OnAgentLeaveArea.Add(this, &Self::OnPlayerLeaveArea);
    _persistentUpdateService->RegisterUpdate(PersistentUpdateType::Regular, {this, &Self::UpdateStep}, _updateHandle,
                                             true);
}

void Searchlight::OnDisable() {
    _persistentUpdateService->RemoveUpdate(PersistentUpdateType::Regular, _updateHandle);
    _playerDistanceCheckAgent->OnAgentInArea.Remove(this, &Self::OnPlayerEnterArea);
    _playerDistanceCheckAgent->OnAgentLeaveArea.Remove(this, &Self::OnPlayerLeaveArea);
}

void Searchlight::OnPlayerEnterArea(DistanceCheckArea& area) {
    if (&area == &*_activateArea) _isPlayerInArea = true;
}

void Searchlight::OnPlayerLeaveArea(DistanceCheckArea& area) {
    if (&area == &*_activateArea) _isPlayerInArea = false;
}

void Searchlight::UpdateStep(float) {
    if (!_isPlayerInArea) return;
    const float facing = -Dot(_lightPoint->Up(), _playerDistanceCheckAgent->Owner().Forward());
    _shineFxTransform->SetLocalScale(
        Vec3(Remap(facing, CosineOfFirstGlare, 1, _minMaxShineScale.x, _minMaxShineScale.y)));
}

}  // namespace fernwick
