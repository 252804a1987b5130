#pragma once

#include <array>

#include "engine/base/Math.h"

namespace engine {

/// The light that reaches one draw, laid out as shaders/include/lighting.glsl reads it. Colours are linear.
struct DrawLighting {
    static constexpr int MaxLights = 10;
    static constexpr int PlainSize = 2;
    static constexpr int ShapedSize = 4;

    /// Ambient from above, ambient from below, the key light's colour, the direction towards it.
    std::array<Vec4, 4> ambience{};
    /// For each light: position and 1 / range², then colour.
    std::array<Vec4, MaxLights * PlainSize> plain{};
    /// Lights with a cone, or whose room ends within the draw: as above, then the cone, then the room.
    std::array<Vec4, MaxLights * ShapedSize> shaped{};
    int plainCount = 0;
    int shapedCount = 0;
};

}  // namespace engine
