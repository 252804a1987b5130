#pragma once

#include <string>
#include <vector>

#include "engine/base/Math.h"

namespace bake {

using namespace engine;

/// Rows from the top. Pixels are sRGB with alpha multiplied in, which is how layers are mixed.
struct Picture {
    static constexpr int MaxSide = 4096;

    Vec2i size;
    std::vector<Vec4> pixels;

    explicit Picture(Vec2i size) : size(size), pixels(size_t(size.x) * size.y) {}

    /// Clear pixels take the colour of their neighbours, so that filtering leaves no dark fringe.
    std::string ToPng() const;
};

}  // namespace bake
