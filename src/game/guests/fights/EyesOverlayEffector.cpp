/*
 * Shows a red tint that rises on a hit and then fades, by one strength value that a tween drives
 * up and the registered update step drives down. A flag hands that value over: it is off while the
 * tween runs and goes on when the tween completes. The goal of the rise climbs with each hit and
 * sinks with time, so hits close together go higher.
 */
#include "game/guests/fights/EyesOverlayEffector.h"

#include "engine/scene/Tweens.h"
#include "game/core/update/PersistentUpdateService.h"

namespace fernwick {

namespace {
const PropertyId BaseColorProperty("_BaseColor");
}

void EyesOverlayEffector::Describe(Schema<EyesOverlayEffector>& schema) {
    schema.Required("redEyesMaterial", &EyesOverlayEffector::_redEyesMaterial)
        .Field("hitEyeDuration", &EyesOverlayEffector::_hitEyeDuration)
        .Field("decreaseEffectSpeed", &EyesOverlayEffector::_decreaseEffectSpeed)
        .Field("redEyesColor", &EyesOverlayEffector::_redEyesColor)
        .Field("minTargetRedness", &EyesOverlayEffector::_minTargetRedness)
        .Field("targetRednessIncreaseStep", &EyesOverlayEffector::_targetRednessIncreaseStep)
        .Field("targetRednessDecreaseSpeed", &EyesOverlayEffector::_targetRednessDecreaseSpeed);
}

void EyesOverlayEffector::Inject(Container& services) { services.Fill(_persistentUpdateService); }

void EyesOverlayEffector::Start() {
    _renderer = GetComponent<Renderer>();
    // The same colour at zero alpha, so that blending between the two changes the opacity and not
    // the hue.
    _clearedRedEyesColor = _redEyesColor;
    _clearedRedEyesColor.a = 0;
    _targetRedness = _minTargetRedness;
    ApplyColor();
}

void EyesOverlayEffector::OnEnable() {
    _persistentUpdateService->RegisterUpdate(PersistentUpdateType::Regular, {this, &EyesOverlayEffector::Step},
                                             _updateHandle, true);
}

void EyesOverlayEffector::OnDisable() {
    _persistentUpdateService->RemoveUpdate(PersistentUpdateType::Regular, _updateHandle);
}

void EyesOverlayEffector::ApplyColor() {
    const float strength = Clamp01(_redEffectProgress);
    _redEyesMaterial->SetColor(BaseColorProperty, LerpUnclamped(_clearedRedEyesColor, _redEyesColor, strength));
    if (_renderer) _renderer->SetEnabled(strength > 0);
}

void EyesOverlayEffector::HitRedEffect() {
    _eyeEffect.Kill();
    _decreaseRedEffect = false;
    // The goal is read here, before it is raised below. With the default settings a first hit
    // rises to 0.5 and leaves 0.6; a second one 0.05 seconds later rises to 0.55.
    _eyeEffect = Tweens::Value(this, _redEffectProgress, _targetRedness, _hitEyeDuration, [this](float strength) {
                     _redEffectProgress = strength;
                     ApplyColor();
                 }).OnComplete([this] { _decreaseRedEffect = true; });
    _targetRedness = Clamp(_targetRedness + _targetRednessIncreaseStep, _minTargetRedness, 1.0f);
}

void EyesOverlayEffector::Step(float deltaTime) {
    // Comes before the early return, so the goal sinks during a rise too.
    _targetRedness = Clamp(_targetRedness - _targetRednessDecreaseSpeed * deltaTime, _minTargetRedness, 1.0f);
    if (!_decreaseRedEffect) return;
    _redEffectProgress -= _decreaseEffectSpeed * deltaTime;
    if (_redEffectProgress <= 0) {
        _redEffectProgress = 0;
        _decreaseRedEffect = false;
    }
    ApplyColor();
}

}  // namespace fernwick
