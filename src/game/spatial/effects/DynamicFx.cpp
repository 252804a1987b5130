/*
 * Turns a step from 0 to 1 into the rate, size and speed of one particle system, and starts or
 * stops it to match. `Initialize` has to run first, since `UpdateFade` works from the colour
 * stored there. `_isPlaying` holds what the last rate asked for, and `Resume` relies on it.
 */
#include "game/spatial/effects/DynamicFx.h"

namespace fernwick {

void DynamicFx::Describe(Schema<DynamicFx>& schema) {
    schema.Required("fx", &DynamicFx::_fx)
        .Field("minRate", &DynamicFx::_minRate)
        .Field("maxRate", &DynamicFx::_maxRate)
        .Field("affectSize", &DynamicFx::_affectSize)
        .Field("minSize", &DynamicFx::_minSize)
        .Field("maxSize", &DynamicFx::_maxSize)
        .Field("affectSpeed", &DynamicFx::_affectSpeed)
        .Field("minMaxSpeed", &DynamicFx::_minMaxSpeed);
}

void DynamicFx::Initialize() {
    _startColor = _fx->Settings().color;
    // The system made room for the rate it woke with; it is given room for the highest that this drives it to.
    _fx->Settings().rate = std::max(_minRate, _maxRate);
    _fx->Prepare();
    // `_isPlaying` begins as true, so this first zero counts as a change and reaches `Stop`.
    UpdateRate(0);
}

void DynamicFx::UpdateRate(float rateStep) {
    constexpr float Threshold = 0.01f;
    const bool play = rateStep > Threshold;
    // With rates 10 and 50, a step of 0.5 gives 30, while 0.01 gives 0 and not 10.4.
    _currentRate = play ? Lerp(_minRate, _maxRate, rateStep) : 0;
    _fx->Settings().rate = _currentRate;
    // The new state is stored and the old one compared, so `Play` and `Stop` run only on a change.
    if (std::exchange(_isPlaying, play) == play) return;
    if (play) {
        _fx->Play();
    } else {
        _fx->Stop();
    }
}

void DynamicFx::Resume() {
    if (_isPlaying) _fx->Play();
}

void DynamicFx::UpdateSize(float rateStep) {
    if (_affectSize) _fx->Settings().size = Lerp(_minSize, _maxSize, rateStep);
}

void DynamicFx::UpdateSpeed(float speedStep) {
    if (_affectSpeed) _fx->Settings().speed = Lerp(_minMaxSpeed.x, _minMaxSpeed.y, speedStep);
}

// Works from the stored colour, so repeated calls do not compound: a stored alpha of 0.8 faded by
// 0.5 is 0.4 each time.
void DynamicFx::UpdateFade(float alpha) { ChangeStartColor(_startColor.WithAlpha(_startColor.a * Clamp01(alpha))); }

}  // namespace fernwick
