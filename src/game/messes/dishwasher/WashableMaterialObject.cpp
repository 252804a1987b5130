/*
 * Runs a wash step up on the renderer's own material until it reaches 1, then ignores further
 * washing.
 */
#include "game/messes/dishwasher/WashableMaterialObject.h"

#include "engine/render/renderers/Renderer.h"

namespace fernwick {
namespace {

const PropertyId WashStepId("_WashStep");

}  // namespace

void WashableMaterialObject::Describe(Schema<WashableMaterialObject>& schema) {
    schema.Field("startWashOffset", &WashableMaterialObject::_startWashOffset)
        .Required("renderer", &WashableMaterialObject::_renderer);
}

void WashableMaterialObject::UpdateWashProgress(float progress) {
    if (_isWashed) return;
    if (!_material) _material = _renderer->OwnMaterial();
    // Starting at -0.1, two steps of 0.6 give 0.5 and then 1, as 1.1 is cut off.
    _washProgress = std::clamp(_washProgress + progress, _startWashOffset, 1.f);
    _material->SetFloat(WashStepId, _washProgress);
    if (_washProgress >= 1) _isWashed = true;
}

}  // namespace fernwick
