/*
 * Wears the food off a plate as washing is added, by running a wash step up on a material copied
 * for this plate. The first bit of washing calls BeginWash, which saves the materials and the
 * activity settings. EndWash gives them back, either when the progress reaches 1 or when the plate
 * is disabled first.
 */
#include "game/messes/dishwasher/WashableDirtyPlate.h"

#include "engine/render/material/Material.h"
#include "engine/render/renderers/Renderer.h"
#include "game/messes/plates/DirtyPlateBatchElement.h"
#include "game/messes/plates/DirtyPlateController.h"
#include "game/painting/surfaces/InstancedWorldspacePaintable.h"
#include "game/spatial/activity/ObjectActivityController.h"

namespace fernwick {
namespace {

using Self = WashableDirtyPlate;

const PropertyId WashStepId("_WashStep");

}  // namespace

void WashableDirtyPlate::Describe(Schema<WashableDirtyPlate>& schema) {
    schema.Field("startWashOffset", &Self::_startWashOffset)
        .Required("controller", &Self::_controller)
        .Field("batchElement", &Self::_batchElement)
        .Required("paintable", &Self::_paintable);
}

void WashableDirtyPlate::Awake() {
    _activityController = GetComponentInParent<ObjectActivityController>();
    _renderers = _paintable->GetComponentsInChildren<Renderer>(Inactive::Include);
}

bool WashableDirtyPlate::IsWashed() const {
    // A plate without a controller counts as washed, so no wash is ever begun on it.
    return !_controller || _controller->CurrentState() != DirtyPlateController::PlateState::Dirty;
}

void WashableDirtyPlate::SleepBatching() {
    if (_batchElement) _batchElement->SetExternalSleep(true);
}

void WashableDirtyPlate::WakeBatching() {
    if (_batchElement) _batchElement->SetExternalSleep(false);
}

void WashableDirtyPlate::UpdateWashProgress(float progress) {
    if (IsWashed()) return;
    if (!_isWashing) BeginWash();
    // From the start at -0.1, a step of 0.3 gives 0.2; the upper bound keeps the last step from
    // passing 1.
    _washProgress = std::clamp(_washProgress + progress, _startWashOffset, 1.f);
    if (_materialCopy) _materialCopy->SetFloat(WashStepId, _washProgress);
    if (_washProgress < 1) return;
    EndWash();
    _paintable->ClearTexture();
}

// The plate stays awake for the whole wash, and its food is drawn with a copy that the water wears away.
void WashableDirtyPlate::BeginWash() {
    _isWashing = true;
    _washProgress = _startWashOffset;
    if (_activityController) {
        // Saved before it is overwritten, since EndWash has to give back the same setting.
        _savedIsCatPresensDependent = _activityController->IsCatPresensDependent();
        _activityController->SetIsCatPresensDependent(false);
        _activityController->SetEnabled(false);
    }
    _savedMaterials.clear();
    // One entry for each renderer, in the same order, because EndWash pairs the two lists by
    // index.
    for (const Ref<Renderer>& renderer : _renderers) _savedMaterials.push_back(renderer->SharedMaterial());
    // Without a first material no copy is made: the progress still runs, but no wash shows.
    if (_savedMaterials.empty() || !_savedMaterials.front()) return;
    // A copy, so that other objects drawn with the shared material don't change with this plate.
    _materialCopy = _savedMaterials.front()->Clone();
    _materialCopy->SetFloat(WashStepId, _washProgress);
    for (const Ref<Renderer>& renderer : _renderers) renderer->SetSharedMaterial(_materialCopy);
}

void WashableDirtyPlate::EndWash() {
    for (size_t i = 0; i < _renderers.size() && i < _savedMaterials.size(); ++i) {
        if (_renderers[i]) _renderers[i]->SetSharedMaterial(_savedMaterials[i]);
    }
    _savedMaterials.clear();
    _materialCopy = nullptr;
    _isWashing = false;
    if (_activityController) {
        _activityController->SetEnabled(true);
        _activityController->SetIsCatPresensDependent(_savedIsCatPresensDependent);
    }
}

// Taken away mid-wash, it keeps its dirt and starts afresh next time.
void WashableDirtyPlate::OnDisable() {
    if (_isWashing) EndWash();
}

}  // namespace fernwick
