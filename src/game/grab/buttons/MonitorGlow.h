#pragma once

#include "engine/render/renderers/Renderer.h"
#include "game/grab/buttons/ButtonRayUI.h"

namespace fernwick {

/// Makes a screen glow, and shows its label, while its button is hovered.
class MonitorGlow final : public Component {
public:
    static void Describe(Schema<MonitorGlow>& schema);

    void SetTexture(const Asset<Texture>& texture);

private:
    void OnEnable() override;
    void OnDisable() override;
    void SetLit(bool lit);

    std::vector<Ref<Renderer>> _renderers;
    Ref<ButtonRayUI> _button;
    Ref<SceneObject> _label;
    float _duration = 0.3f;  ///< Seconds.

    float _glowWeight = 0;
};

}  // namespace fernwick
