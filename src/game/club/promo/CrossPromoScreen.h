#pragma once

#include "engine/render/renderers/MeshRenderer.h"
#include "engine/scene/tweens/Tween.h"
#include "game/core/Game.h"

namespace fernwick {

/// A promotion screen's glowing frame, which lights up while somebody points at the screen.
class CrossPromoScreen final : public Component {
public:
    static void Describe(Schema<CrossPromoScreen>& schema);

    void Hover();
    void Unhover();
    void ApplyAlpha(float alpha);
    float Alpha() const { return _alpha; }
    bool IsHovered() const { return _hoverCount > 0; }

private:
    void Awake() override;
    void OnDisable() override;
    void FadeTo(float alpha);

    Ref<engine::MeshRenderer> _glowRenderer;

    Color _baseColor;
    Tween _alphaTween;
    float _alpha = 0;
    int _hoverCount = 0;
};

}  // namespace fernwick
