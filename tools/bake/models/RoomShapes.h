#pragma once

#include "bake/models/Shapes.h"

namespace bake {

/// A straight wall with openings and bands of colour, in cells that can take occlusion and light.
Shape ReadWall(const ShapeInput& in);

/// A floor of tiles, facing up.
Shape ReadTiles(const ShapeInput& in);

}  // namespace bake
