#include "game/messes/hands/HandAffectable.h"

#include "engine/render/material/Material.h"
#include "engine/render/pipeline/Rendering.h"
#include "engine/render/renderers/Renderer.h"
#include "engine/scene/Time.h"
#include "engine/scene/Tweens.h"
#include "game/core/update/PersistentUpdateService.h"

namespace fernwick {
namespace {

const PropertyId LiquidEffectId("_LiquidEffect");
const PropertyId LiquidColorId("_LiquidColor");
const PropertyId LiquidColor2Id("_LiquidColor2");
const PropertyId FadeColorId("_FadeColor");
const PropertyId UseFadeId("_UseFade");
constexpr std::string_view LiquidKeyword = "QV_USE_LIQUID";
constexpr std::string_view FadeKeyword = "QV_USE_FADE";

}  // namespace

void HandAffectable::Describe(Schema<HandAffectable>& schema) {
    schema.Required("affectRenderer", &HandAffectable::_affectRenderer)
        .Field("droplesFx", &HandAffectable::_droplesFx)
        .Field("hideLiquidSpeed", &HandAffectable::_hideLiquidSpeed);
}

void HandAffectable::Awake() {
    _affectMaterial = _affectRenderer->OwnMaterial();
    // Dry arms leave the liquid out of their shader, which a software renderer would otherwise work out for every pixel
    // of them to add nothing; the wet look is built now, so that the first wetting does not wait for it.
    _affectMaterial->EnableKeyword(LiquidKeyword);
    Rendering::WarmUp(*_affectMaterial);
    _affectMaterial->SetKeyword(LiquidKeyword, _liquidAffectProgress > 0);
    _affectMaterial->SetFloat(LiquidEffectId, _liquidAffectProgress);
    _affectMaterial->SetColor(LiquidColorId, _currentColor);
    _affectMaterial->SetColor(LiquidColor2Id, _currentColor2);
    _droplesFx.Initialize();
    _droplesFx.UpdateRate(0);
}

void HandAffectable::OnEnable() {
    _updates->RegisterUpdate(PersistentUpdateType::Late, {this, &HandAffectable::LateStep}, _updateHandle, true);
}

void HandAffectable::OnDisable() { _updates->RemoveUpdate(PersistentUpdateType::Late, _updateHandle); }

void HandAffectable::AffectLiquid(std::optional<Color> targetColor, std::optional<Color> targetColor2,
                                  float affectDelta) {
    if (!_liquidBlockers.empty()) return;
    const Color to = targetColor.value_or(_currentColor);
    const Color to2 = targetColor2.value_or(_currentColor2);
    if (affectDelta >= 0.99f || _targetLiquidAffectProgress <= 0.01f) {
        _currentColor = to;
        _currentColor2 = to2;
    } else {
        const float blend = std::clamp(3 * Time::DeltaTime(), 0.f, 1.f);
        _currentColor = Lerp(_currentColor, to, blend);
        _currentColor2 = Lerp(_currentColor2, to2, blend);
    }
    _droplesFx.ChangeStartColor(_currentColor * 0.6f);
    _affectMaterial->SetColor(LiquidColorId, _currentColor);
    _affectMaterial->SetColor(LiquidColor2Id, _currentColor2);
    _targetLiquidAffectProgress += affectDelta;
}

// The material is written only when the wetness has moved away from what it shows, by more than a little or all the
// way to dry, so that a slow wetting shows in the end and the last drying steps leave no damp hand.
void HandAffectable::LateStep(float deltaTime) {
    const float target = std::clamp(_targetLiquidAffectProgress - deltaTime * _hideLiquidSpeed, 0.f, 1.f);
    _targetLiquidAffectProgress = target;
    if (std::abs(target - _writtenProgress) > 0.01f || (target == 0 && _writtenProgress != 0)) WriteWetness(target);
    if (target != _liquidAffectProgress) _droplesFx.UpdateRate(target);
    _liquidAffectProgress = target;
}

void HandAffectable::WriteWetness(float wetness) {
    _writtenProgress = wetness;
    _affectMaterial->SetKeyword(LiquidKeyword, wetness > 0);
    _affectMaterial->SetFloat(LiquidEffectId, wetness);
}

void HandAffectable::AffectFade(Color fadeColor, float duration) {
    _fadeTweener.Kill();
    // As the toon material's own fade switch does: the number is what the shader reads.
    _affectMaterial->EnableKeyword(FadeKeyword);
    _affectMaterial->SetFloat(UseFadeId, 1);
    const Color start = _affectMaterial->GetColor(FadeColorId);
    const Asset<Material> material = _affectMaterial;
    _fadeTweener =
        Tweens::Value(this, _fadeAffectProgress, 1.f, duration, [this, material, start, fadeColor](float value) {
            _fadeAffectProgress = value;
            material->SetColor(FadeColorId, Lerp(start, fadeColor, value));
        });
}

void HandAffectable::StopFadeAffect(float duration) {
    _fadeTweener.Kill();
    const Color start = _affectMaterial->GetColor(FadeColorId);
    const Color end{start.r, start.g, start.b, 0};
    const Asset<Material> material = _affectMaterial;
    _fadeTweener = Tweens::Value(this, _fadeAffectProgress, 0.f, duration, [this, material, start, end](float value) {
        _fadeAffectProgress = value;
        material->SetColor(FadeColorId, Lerp(end, start, value));
    });
}

void HandAffectable::Inject(Container& services) { services.Fill(_updates); }

}  // namespace fernwick
