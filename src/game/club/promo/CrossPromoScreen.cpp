/*
 * Fades a screen's glow in on the first hover and out when the last one ends, by overriding the
 * colour on the renderer and leaving the shared material unwritten.
 */
#include "game/club/promo/CrossPromoScreen.h"

#include "engine/scene/Tweens.h"

namespace fernwick {
namespace {

const PropertyId BaseColor("_BaseColor");
constexpr float FadeTime = 0.1f;

}  // namespace

void CrossPromoScreen::Describe(Schema<CrossPromoScreen>& schema) {
    schema.Required("glowRenderer", &CrossPromoScreen::_glowRenderer);
}

void CrossPromoScreen::Awake() {
    if (const Asset<Material> glow = _glowRenderer->SharedMaterial()) {
        _baseColor = glow->GetColor(BaseColor);
        _alpha = 0;
        ApplyAlpha(0);
    }
}

void CrossPromoScreen::OnDisable() {
    _alphaTween.Kill();
    _alpha = 0;
    _hoverCount = 0;
    ApplyAlpha(0);
}

void CrossPromoScreen::Hover() {
    if (++_hoverCount == 1) FadeTo(1);
}

void CrossPromoScreen::Unhover() {
    // A call that comes after OnDisable has zeroed the count is ignored, so the count never goes
    // negative.
    if (_hoverCount == 0) return;
    if (--_hoverCount == 0) FadeTo(0);
}

void CrossPromoScreen::FadeTo(float alpha) {
    // Two live tweens would both write the alpha. The new one starts at the current alpha, so
    // turning back halfway makes no jump.
    _alphaTween.Kill();
    _alphaTween = Tweens::Value(this, _alpha, alpha, FadeTime, [this](float value) {
        _alpha = value;
        ApplyAlpha(value);
    });
}

void CrossPromoScreen::ApplyAlpha(float alpha) {
    Color color = _baseColor;
    color.a = alpha;
    _glowRenderer->Properties().SetColor(BaseColor, color);
}

}  // namespace fernwick
