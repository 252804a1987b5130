/*
 * Follows a button's hover events: SetLit switches the label at once and fades the glow weight,
 * which each renderer receives through its properties.
 */
#include "game/grab/buttons/MonitorGlow.h"

#include "engine/scene/Tweens.h"

namespace fernwick {
namespace {

const PropertyId TEXTURE("_BaseMap");
const PropertyId GLOW_WEIGHT("_GlowWeight");

}  // namespace

void MonitorGlow::Describe(Schema<MonitorGlow>& schema) {
    schema.Required("renderers", &MonitorGlow::_renderers)
        .Required("button", &MonitorGlow::_button)
        .Field("label", &MonitorGlow::_label)
        .Field("duration", &MonitorGlow::_duration);
}

void MonitorGlow::OnEnable() {
    ListenWhileEnabled(_button, &ButtonRayUI::OnHover, [this] { SetLit(true); });
    ListenWhileEnabled(_button, &ButtonRayUI::OnUnhover, [this] { SetLit(false); });
    // Hides the label until the first hover.
    SetLit(false);
}

void MonitorGlow::OnDisable() { SetLit(false); }

void MonitorGlow::SetLit(bool lit) {
    if (_label) _label->SetActive(lit);
    // Ends the running fade first, or two would write _glowWeight at once. The new one starts from
    // the weight reached: left at 0.4, it goes from 0.4 to 0 over _duration.
    Tweens::Kill(*this);
    Tweens::Value(this, _glowWeight, lit ? 1 : 0, _duration, [this](float weight) {
        _glowWeight = weight;
        for (const Ref<Renderer>& renderer : _renderers) renderer->Properties().SetFloat(GLOW_WEIGHT, weight);
    });
}

void MonitorGlow::SetTexture(const Asset<Texture>& texture) {
    for (const Ref<Renderer>& renderer : _renderers) renderer->Properties().SetTexture(TEXTURE, texture);
}

}  // namespace fernwick
