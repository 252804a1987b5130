/*
 * Drives a fan's draught from a single value: one tween at a time runs it up or down, and
 * UpdateWind passes it on to the opacity, the effects and the rotor. Start has to fetch the
 * material before it calls Stop, whose tween writes to it.
 */
#include "game/messes/fires/ToiletVent.h"

#include "engine/scene/Tweens.h"
#include "game/core/components/AutoRotator.h"

namespace fernwick {

namespace {
const PropertyId OpacityId("_Opacity");
constexpr float FullWind = 0.65f;
constexpr float WindChange = 0.3f;  ///< Seconds for the draught to rise or fall.
constexpr float FastestSpin = 5;    ///< Times the rotor's speed at rest, in a full draught.
}  // namespace

void ToiletVent::Describe(Schema<ToiletVent>& schema) {
    schema.Required("windRenderer", &ToiletVent::_windRenderer)
        .Field("fxes", &ToiletVent::_fxes)
        .Required("ventRotator", &ToiletVent::_ventRotator);
}

void ToiletVent::Start() {
    _windMaterial = _windRenderer->OwnMaterial();
    for (DynamicFx& fx : _fxes) fx.Initialize();
    Stop();
    // Hidden at once, so that the first fall isn't seen at the grille.
    _windRenderer->Owner().SetActive(false);
}

void ToiletVent::UpdateWind(float value) {
    _windMaterial->SetFloat(OpacityId, value);
    for (DynamicFx& fx : _fxes) fx.UpdateRate(value);
    // Gives 1 at no wind, 3 at 0.325 and 5 at the full 0.65.
    _ventRotator->SetSpeedMultiplier(1 + (FastestSpin - 1) * Clamp01(value / FullWind));
}

void ToiletVent::Activate() {
    // Also keeps a running Stop from hiding the renderer again when it completes.
    _windTween.Kill();
    _windRenderer->Owner().SetActive(true);
    _isActive = true;
    _windTween = Tweens::Value(this, 0.0f, FullWind, WindChange, [this](float value) { UpdateWind(value); });
}

void ToiletVent::Stop() {
    _windTween.Kill();
    _isActive = false;
    _windTween = Tweens::Value(this, FullWind, 0.0f, WindChange, [this](float value) {
                     UpdateWind(value);
                 }).OnComplete([this] { _windRenderer->Owner().SetActive(false); });
}

}  // namespace fernwick
