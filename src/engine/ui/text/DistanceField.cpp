/*
 * Rasterizes a closed outline into bytes that hold the signed distance to it. Of sizes the field
 * with a margin of Reach on each side, lets every segment lower the squared distances around it,
 * and then takes the sign row by row from the winding number. Distances and signs are found
 * independently and meet only when a texel is written.
 */
#include "engine/ui/text/DistanceField.h"

namespace engine {
namespace {

constexpr float Reach = DistanceField::Spread;

/// Visits only the texels within reach of the segment, which keeps a glyph at a fraction of a millisecond.
void LowerDistances(const DistanceField& field, const OutlineSegment& segment, std::span<float> squaredDistances) {
    const Vec2 from = segment.from - field.origin;
    const Vec2 to = segment.to - field.origin;
    const Vec2 along = to - from;
    // The lower bound keeps a segment of zero length from dividing by zero; it then counts as a
    // point.
    const float inverseLength = 1.0f / std::max(glm::dot(along, along), 1e-12f);
    const glm::ivec2 first = glm::max(glm::ivec2(glm::min(from, to) - Reach), 0);
    const glm::ivec2 end = glm::min(glm::ivec2(glm::max(from, to) + Reach) + 1, glm::ivec2(field.width, field.height));

    for (int y = first.y; y < end.y; ++y) {
        for (int x = first.x; x < end.x; ++x) {
            const Vec2 offset = Vec2(x, y) + 0.5f - from;
            // Clamping to 0 and 1 measures to the nearer end point where the perpendicular would
            // miss the segment.
            const Vec2 away = offset - along * std::clamp(glm::dot(offset, along) * inverseLength, 0.0f, 1.0f);
            float& nearest = squaredDistances[y * field.width + x];
            nearest = std::min(nearest, glm::dot(away, away));
        }
    }
}

/// Notes in each texel of a row by how much the winding number differs from that of its left neighbour.
void FindCrossings(const DistanceField& field, std::span<const OutlineSegment> outline, int row, std::span<int> steps) {
    std::ranges::fill(steps, 0);
    const float y = field.origin.y + static_cast<float>(row) + 0.5f;
    for (const auto& [from, to] : outline) {
        // Counting only one end as inclusive makes a vertex shared by two segments count once, and
        // it skips level segments, which would divide by zero below.
        if ((from.y <= y) == (to.y <= y)) continue;
        const float x = from.x + (to.x - from.x) * (y - from.y) / (to.y - from.y) - field.origin.x;
        // The first texel whose centre is not left of the crossing: 3.2 gives texel 3 with its
        // centre at 3.5, while 3.7 gives texel 4.
        steps[static_cast<int>(std::ceil(x - 0.5f))] += to.y > from.y ? 1 : -1;
    }
}

}  // namespace

DistanceField DistanceField::Of(std::span<const OutlineSegment> outline) {
    if (outline.empty()) return {};

    // Only the end points are looked at after this, which is enough because in a closed outline
    // each start is also an end.
    Vec2 low = outline.front().from;
    Vec2 high = low;
    for (const OutlineSegment& segment : outline) {
        low = glm::min(low, segment.to);
        high = glm::max(high, segment.to);
    }

    DistanceField field;
    field.origin = glm::floor(low) - Reach;
    field.width = static_cast<int>(std::ceil(high.x + Reach - field.origin.x));
    field.height = static_cast<int>(std::ceil(high.y + Reach - field.origin.y));
    field.texels.reserve(field.width * field.height);

    // Starting at the limit makes texels that no segment reaches come out as exactly 0 or 255.
    std::vector<float> squaredDistances(field.width * field.height, Reach * Reach);
    for (const OutlineSegment& segment : outline) LowerDistances(field, segment, squaredDistances);

    std::vector<int> steps(field.width);
    for (int y = 0; y < field.height; ++y) {
        FindCrossings(field, outline, y, steps);
        for (int x = 0, winding = 0; x < field.width; ++x) {
            winding += steps[x];
            const float distance = std::sqrt(squaredDistances[y * field.width + x]) * (winding != 0 ? 1.0f : -1.0f);
            // Distance 0 gives 127.5, which rounds to 128; 5.5 texels inside gives 191.
            field.texels.push_back(static_cast<std::uint8_t>(std::lround(127.5f + 127.5f * distance / Reach)));
        }
    }
    return field;
}

}  // namespace engine
