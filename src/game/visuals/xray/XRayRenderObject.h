#pragma once

#include "game/core/Game.h"

namespace engine {
class Renderer;
}

namespace fernwick {

/// Marks what the x-ray pass shows through walls: a guest's skin, while it is enabled.
class XRayRenderObject final : public Component {
public:
    static void Describe(Schema<XRayRenderObject>& schema);

    std::span<const Ref<engine::Renderer>> Renderers() const { return _renderers; }

private:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    /// Every bent skin below it, when left empty.
    std::vector<Ref<engine::Renderer>> _renderers;
};

}  // namespace fernwick
