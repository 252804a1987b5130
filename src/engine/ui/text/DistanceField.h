#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/base/Math.h"

namespace engine {

/// One straight piece of a closed outline.
struct OutlineSegment {
    Vec2 from;
    Vec2 to;
};

/// A picture of the signed distance to an outline, which stays sharp under any magnification.
/// 128 lies on the outline, 255 is `Spread` texels inside it and 0 as many outside. Rows run upwards.
struct DistanceField {
    /// Texels. Bounds how far weight, outline and blur together can reach out of a glyph.
    static constexpr int Spread = 11;

    /// The outline is in texels and is filled by the non-zero winding rule.
    static DistanceField Of(std::span<const OutlineSegment> outline);

    Vec2 origin;  ///< The bottom left corner, in the outline's space.
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> texels;
};

}  // namespace engine
