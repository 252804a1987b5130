/*
 * Holds a cover's visibility and writes it as the alpha of its colour. UpdateMaterial changes only
 * that, so a cover that is switched off stays unseen until Fading switches it on. At its end
 * Fading decides by the target whether the cover stays on.
 */
#include "game/grab/view/BlackScreen.h"

namespace fernwick {

namespace {
/// A cover that is left this faint is switched off.
constexpr float FaintestShown = 0.1f;
}  // namespace

void BlackScreen::Describe(Schema<BlackScreen>& schema) {
    schema.Field("renderer", &BlackScreen::_renderer).Field("color", &BlackScreen::_color);
}

void BlackScreen::Awake() {
    if (!_renderer) _renderer = GetComponent<Renderer>();
    _renderer->SetEnabled(false);
}

void BlackScreen::UpdateMaterial(float visibility) {
    _visibility = visibility;
    _renderer->Properties().SetColor("_BaseColor", {_color.r, _color.g, _color.b, visibility});
}

Routine BlackScreen::Fading(float target, float duration) {
    _renderer->SetEnabled(true);
    // Starts from the visibility as it stands, so that a fade begun halfway does not jump.
    const float start = _visibility;
    // A duration of 0 skips the loop, and with it the division, and goes straight to the target.
    for (float elapsed = Time::DeltaTime(); elapsed < duration; elapsed += Time::DeltaTime()) {
        UpdateMaterial(Lerp(start, target, elapsed / duration));
        co_await NextFrame();
    }
    UpdateMaterial(target);
    _renderer->SetEnabled(target > FaintestShown);
}

}  // namespace fernwick
