/*
 * Keeps the corners of triangles that have area beside a running total of those areas, then draws
 * by picking a triangle in proportion to its area and a point evenly inside it.
 */
#include "engine/particles/EmitterSurface.h"

#include <algorithm>

namespace engine {

EmitterSurface::EmitterSurface(std::span<const Vec3> positions, std::span<const uint32_t> indices) {
    Rebuild(positions, indices);
}

void EmitterSurface::Rebuild(std::span<const Vec3> positions, std::span<const uint32_t> indices) {
    _corners.clear();
    _areaUpTo.clear();
    _corners.reserve(indices.size());
    _areaUpTo.reserve(indices.size() / 3);
    float total = 0;
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const Vec3 a = positions[indices[i]], b = positions[indices[i + 1]], c = positions[indices[i + 2]];
        // Twice the true area, which changes nothing, as only proportions count.
        const float area = Length(Cross(b - a, c - a));
        if (!(area > 0)) continue;
        _corners.insert(_corners.end(), {a, b, c});
        _areaUpTo.push_back(total += area);
    }
}

Ray EmitterSurface::Draw(RandomGenerator& random) const {
    // With totals of 1 and 4, a random 0.5 looks for 2 and finds the second triangle.
    const auto found = std::ranges::lower_bound(_areaUpTo, random.Value() * _areaUpTo.back());
    const Vec3* corner = &_corners[3 * (found - _areaUpTo.begin())];
    const Vec3 ab = corner[1] - corner[0], ac = corner[2] - corner[0];

    float u = random.Value(), v = random.Value();
    // Folds the parallelogram's far half back onto the triangle: 0.8 and 0.6 become 0.2 and 0.4.
    if (u + v > 1) {
        u = 1 - u;
        v = 1 - v;
    }
    return {corner[0] + ab * u + ac * v, glm::normalize(Cross(ab, ac))};
}

}  // namespace engine
