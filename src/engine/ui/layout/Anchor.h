#pragma once

#include "engine/base/Geometry.h"

namespace engine {

/// A point of a rectangle, or a line or area that stretches across it.
enum class Anchor {
    // clang-format off
    TopLeft,     Top,             TopRight,     TopStretch,
    Left,        Center,          Right,        HorizontalStretch,
    BottomLeft,  Bottom,          BottomRight,  BottomStretch,
    LeftStretch, VerticalStretch, RightStretch, Stretch,
    // clang-format on
};

/// In fractions of the rectangle, from its bottom left corner.
inline Rect AnchorArea(Anchor anchor) {
    constexpr float Left[] = {0.0f, 0.5f, 1.0f, 0.0f};
    constexpr float Bottom[] = {1.0f, 0.5f, 0.0f, 0.0f};
    constexpr float Extent[] = {0.0f, 0.0f, 0.0f, 1.0f};
    const int column = static_cast<int>(anchor) % 4;
    const int row = static_cast<int>(anchor) / 4;
    return {Left[column], Bottom[row], Extent[column], Extent[row]};
}

}  // namespace engine
