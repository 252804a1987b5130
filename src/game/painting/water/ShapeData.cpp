/*
 * Makes a circular outline for a stream and snaps numbers to a grid.
 */
#include "game/painting/water/ShapeData.h"

namespace fernwick {

void ShapeData::Describe(Schema<ShapeData>& schema) {
    schema.Field("size", &ShapeData::size)
        .Field("vertices", &ShapeData::vertices)
        .Field("snapX", &ShapeData::snapX)
        .Field("snapY", &ShapeData::snapY);
}

void ShapeData::CirclePreset(int segments) {
    vertices.clear();
    if (segments < 1) return;
    // Runs up to and including `segments` to close the outline: 4 sides give 5 points.
    for (int k = 0; k <= segments; ++k) {
        const float angle = 2 * Pi * static_cast<float>(k) / static_cast<float>(segments);
        vertices.emplace_back(std::cos(angle), std::sin(angle));
    }
}

float ShapeData::SnapTo(float value, float snapInterval, float threshold) {
    // With an interval of 5 and a threshold of 2, 9.7 becomes 9 and snaps to 10, while 7.5 stays
    // at 7.
    const float whole = std::trunc(value);
    if (snapInterval < 1) return whole;
    const float low = snapInterval * std::floor(value / snapInterval);
    if (whole - low < threshold) return low;
    if (low + snapInterval - whole < threshold) return low + snapInterval;
    return whole;
}

}  // namespace fernwick
