/*
 * Spreads one wash progress over the materials of all the paintable surfaces found beneath the
 * object at Awake. At 1 it sets their step back to 0, has the detectors paint everything, and
 * takes no more washing.
 */
#include "game/messes/dishwasher/WashablePaintable.h"

#include "engine/render/material/Material.h"
#include "game/painting/progress/PaintableContainer.h"
#include "game/painting/surfaces/SimpleWorldspacePaintable.h"

namespace fernwick {
namespace {

const PropertyId WashStepId("_WashStep");

}  // namespace

void WashablePaintable::Describe(Schema<WashablePaintable>& schema) {
    schema.Field("startWashOffset", &WashablePaintable::_startWashOffset);
}

void WashablePaintable::Awake() {
    _washProgress = _startWashOffset;
    _paintables = GetComponentsInChildren<SimpleWorldspacePaintable>();
    _container = GetComponent<PaintableContainer>();
}

void WashablePaintable::SetWashStep(float step) const {
    for (const Ref<SimpleWorldspacePaintable>& paintable : _paintables) {
        if (!paintable) continue;
        // Called before Materials() is read, so that there are materials to set the step on.
        paintable->InitializeMaterials();
        for (const Asset<Material>& material : paintable->Materials()) {
            if (material) material->SetFloat(WashStepId, step);
        }
    }
}

void WashablePaintable::UpdateWashProgress(float progress) {
    if (_isWashed) return;
    _washProgress = std::clamp(_washProgress + progress, _startWashOffset, 1.f);
    SetWashStep(_washProgress);
    if (_washProgress < 1) return;
    // Through: the surfaces show clean, and the object counts as painted all over.
    SetWashStep(0);
    // The container is optional: without one the object still ends up washed, but no detector is
    // told.
    if (_container) {
        for (const Ref<PaintableProgressDetector>& detector : _container->ProgressDetectors()) {
            if (detector) detector->PaintAll();
        }
    }
    _isWashed = true;
}

}  // namespace fernwick
