#pragma once

#include "game/core/Game.h"

namespace engine {
class Renderer;
}

namespace fernwick {

/// Hides the hands while a set piece has the camera.
class HandsVisuals final : public Component {
public:
    static void Describe(Schema<HandsVisuals>& schema);

    void SetVisible(bool visible);

private:
    std::vector<Ref<Renderer>> _renderers;
};

}  // namespace fernwick
