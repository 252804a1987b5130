#include "game/weapons/toadstool/LSDEffect.h"

#include "engine/render/pipeline/ColorGradePass.h"
#include "engine/render/pipeline/Rendering.h"
#include "game/player/pause/GamePauseService.h"

namespace fernwick {
namespace {

/// The picture is drawn a little coarser during the trip; the swim hides it, and it saves the frame some work.
constexpr float TripRenderScale = 0.9f;

}  // namespace

void LSDEffect::Describe(Schema<LSDEffect>& schema) {
    using Self = LSDEffect;
    schema.Field("beginDuration", &Self::_beginDuration)
        .Field("endDuration", &Self::_endDuration)
        .Field("contrastMin", &Self::_contrastMin)
        .Field("contrastMax", &Self::_contrastMax)
        .Field("saturationMin", &Self::_saturationMin)
        .Field("saturationMax", &Self::_saturationMax)
        .Field("hueSpeed", &Self::_hueSpeed)
        .Field("timeScale", &Self::_timeScale)
        .Field("sound", &Self::_sound);
}

void LSDEffect::Inject(Container& services) { _pause = services.TryResolve<GamePauseService>(); }

void LSDEffect::Awake() {
    _renderFeature = std::make_unique<ColorGradePass>("LSDEffect");
    _renderFeature->SetActive(false);
    Rendering::AddPass(*_renderFeature);
    _instance = this;
}

void LSDEffect::OnDestroy() {
    _effect.Stop();
    // Gone mid-trip, it must not leave the club slow. The trip's routine is already stopped when the scene goes, so
    // what tells is whether the clock is still the trip's.
    if (_slowsClock && !(_pause && _pause->IsPaused())) Time::SetScale(1);
    SetPassActive(false);
    Rendering::RemovePass(*_renderFeature);
    if (_instance == this) _instance = nullptr;
}

// The scale the device chose is kept and given back, rather than forced to 1.
void LSDEffect::SetPassActive(bool active) {
    if (std::exchange(_isPassActive, active) == active) return;
    float& scale = Rendering::Settings().renderScale;
    if (active) _renderScaleBefore = scale;
    scale = active ? _renderScaleBefore * TripRenderScale : _renderScaleBefore;
    _renderFeature->SetActive(active);
}

void LSDEffect::StartEffect(Ref<SceneObject>) {
    _effect.Stop();
    _effect = StartRoutine(Effect());
}

void LSDEffect::UpdateValues(float normalized) {
    const float s = Clamp01(normalized);
    PropertyBlock& values = _renderFeature->Properties();
    values.SetFloat(ColorGradePass::ExposureLerpId, s);
    values.SetFloat(ColorGradePass::ContrastId, _contrastMin + s * (_contrastMax - _contrastMin));
    values.SetFloat(ColorGradePass::SaturationId, _saturationMin + s * (_saturationMax - _saturationMin));
    // While paused the clock is the pause's: the trip takes it up again once the game goes on.
    if (!(_pause && _pause->IsPaused())) Time::SetScale(1 + s * (_timeScale - 1));
    _slowsClock = s > 0;
}

Routine LSDEffect::Effect() {
    SetPassActive(true);
    float strength = 0;
    co_await NextFrame();
    do {
        strength += Time::DeltaTime() / Max(_beginDuration, 1e-5f);
        UpdateValues(strength);
        if (strength < 1) co_await NextFrame();
    } while (strength < 1);
    float hue = 0;
    while (strength > 0) {
        strength -= Time::DeltaTime() / Max(_endDuration, 1e-5f);
        UpdateValues(strength);
        hue += Time::DeltaTime() * _hueSpeed;
        _renderFeature->Properties().SetFloat(ColorGradePass::HueShiftId, std::sin(hue) * 180 * Max(strength, 0.0f));
        if (strength > 0) co_await NextFrame();
    }
    _renderFeature->Properties().SetFloat(ColorGradePass::HueShiftId, 0);
    SetPassActive(false);
}

}  // namespace fernwick
