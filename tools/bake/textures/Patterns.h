#pragma once

#include <functional>

#include "bake/recipe/Value.h"

namespace bake {

/// A value in 0..1 for each point of the unit square, whose origin is the top left corner.
using Pattern = std::function<float(Vec2)>;

/// The pattern that a layer names, or 1 everywhere. Edges are smoothed over `pixel`. All but the stain and the
/// gradients repeat without a seam.
Pattern ReadPattern(Fields& layer, float pixel, uint32_t seed);

}  // namespace bake
