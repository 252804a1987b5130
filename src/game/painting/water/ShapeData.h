#pragma once

#include "game/core/Game.h"

namespace fernwick {

/// The cross-section of a stream: a closed outline, whose last point repeats the first.
struct ShapeData {
    static void Describe(Schema<ShapeData>& schema);

    float size = 1;  ///< Scales the outline.
    std::vector<Vec2> vertices;
    int snapX = 0;  ///< The grid of the outline's editor; nothing at run time.
    int snapY = 0;

    int Segments() const { return static_cast<int>(vertices.size()) - 1; }
    /// A circle of this many sides. None for fewer than one.
    void CirclePreset(int segments);

    /// Pulls a value onto a grid line when it lies within `threshold` of one. A grid finer than 1 just truncates.
    static float SnapTo(float value, float snapInterval, float threshold);
};

}  // namespace fernwick
