/*
 * Scales a puddle's object by the steps handed to UpdateScale and fades its material over time in
 * UpdateStep. The two meet in _noUpdateTime, which each UpdateScale call sets to zero and each
 * update lets grow. Up to _delayToHide the dissolve value falls back to the material's own start
 * value; beyond it the value climbs to 1 and Hide puts the scale back to zero. Feeding from zero
 * scale starts the cycle again.
 */
#include "game/messes/pipes/WaterPuddle.h"

#include "engine/render/material/Material.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "game/core/update/PersistentUpdateService.h"

namespace fernwick {
namespace {

using Self = WaterPuddle;

const PropertyId DissolveAmountId("_DissolveAmount");

}  // namespace

void WaterPuddle::Describe(Schema<WaterPuddle>& schema) {
    schema.Required("waterPuddleRenderer", &Self::_waterPuddleRenderer)
        .Field("delayToHide", &Self::_delayToHide)
        .Field("hideSpeed", &Self::_hideSpeed)
        .Field("showSpeed", &Self::_showSpeed);
}

void WaterPuddle::Inject(Container& services) { services.Fill(_updates); }

void WaterPuddle::Awake() {
    _waterPuddleMaterial = _waterPuddleRenderer->OwnMaterial();
    // The material's own value is the lower bound of both clamps in UpdateStep, so it must not
    // exceed 1.
    _startDissolveValue = _waterPuddleMaterial->GetFloat(DissolveAmountId);
    _dissolveValue = _startDissolveValue;
}

void WaterPuddle::Start() {
    Owner().SetLocalScale(Vec3(0));
    _waterPuddleRenderer->Owner().SetActive(false);
    OnActivateObject();
}

void WaterPuddle::OnActivateObject() {
    // Start calls this as well as the activation callback, so the flag keeps the update from being
    // registered twice.
    if (_isRegistered) return;
    _updates->RegisterUpdate(PersistentUpdateType::Regular, {this, &Self::UpdateStep}, _updateHandle, true);
    _isRegistered = true;
}

void WaterPuddle::OnDeactivateObject() {
    if (!_isRegistered) return;
    _updates->RemoveUpdate(PersistentUpdateType::Regular, _updateHandle);
    _isRegistered = false;
}

bool WaterPuddle::IsShown() const { return _currentScale > 0 && _waterPuddleRenderer->Owner().IsActiveSelf(); }

void WaterPuddle::UpdateScale(float scaleStep) {
    // A puddle that starts again is whole at once.
    if (_currentScale == 0) {
        _dissolveValue = _startDissolveValue;
        _waterPuddleMaterial->SetFloat(DissolveAmountId, _dissolveValue);
    }
    // A negative or zero step counts as feeding too, so a puddle that is being shrunk doesn't
    // begin to dissolve.
    _noUpdateTime = 0;
    _currentScale = Clamp01(_currentScale + scaleStep);
    Owner().SetLocalScale(Vec3(_currentScale));
    SceneObject& shown = _waterPuddleRenderer->Owner();
    if (_currentScale == 0) {
        shown.SetActive(false);
    } else if (!shown.IsActiveSelf()) {
        shown.SetActive(true);
    }
}

// Fed, it stays whole; left alone for a while, it dissolves and is gone.
void WaterPuddle::UpdateStep(float deltaTime) {
    _noUpdateTime += deltaTime;
    if (_noUpdateTime <= _delayToHide) {
        const float value = std::clamp(_dissolveValue - _showSpeed * deltaTime, _startDissolveValue, 1.f);
        if (value < _dissolveValue) {
            _dissolveValue = value;
            _waterPuddleMaterial->SetFloat(DissolveAmountId, value);
        }
        _isHided = false;
        return;
    }
    if (_isHided) return;
    // With a start value of 0.1 and the default speed of 3, the fade takes (1 - 0.1) / 3 = 0.3
    // seconds once the delay is over.
    const float value = std::clamp(_dissolveValue + _hideSpeed * deltaTime, _startDissolveValue, 1.f);
    if (value > _dissolveValue) {
        _dissolveValue = value;
        _waterPuddleMaterial->SetFloat(DissolveAmountId, value);
    }
    if (_dissolveValue >= 1) Hide();
}

void WaterPuddle::Hide() {
    _isHided = true;
    _currentScale = 0;
    Owner().SetLocalScale(Vec3(0));
    _waterPuddleRenderer->Owner().SetActive(false);
}

}  // namespace fernwick
