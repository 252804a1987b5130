#pragma once

#include "engine/physics/simulation/Fixture.h"

namespace engine::physics {

/// Appends the fixture's surface in world space, three corners to a triangle, clockwise from outside.
void AppendTriangles(const Fixture& fixture, std::vector<Vec3>& corners);

}  // namespace engine::physics
