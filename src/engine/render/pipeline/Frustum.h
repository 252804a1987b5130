#pragma once

#include <array>

#include "engine/base/Geometry.h"

namespace engine {

/// The space that a camera sees. The tests err on the side of visible.
struct Frustum {
    static Frustum From(const Mat4& viewProjection);

    bool Intersects(const Bounds& bounds) const;
    bool Intersects(Vec3 center, float radius) const;

    bool operator==(const Frustum&) const = default;

    /// Left, right, bottom, top, near, far: a unit normal that points inwards, and a distance.
    std::array<Vec4, 6> planes{};
    /// The same planes a coordinate at a time, and their normals' sizes, so that a box is tested against four at
    /// once: the first four, then the last two twice over.
    struct Rows {
        std::array<float, 8> x{}, y{}, z{}, w{}, sizeX{}, sizeY{}, sizeZ{};
        bool operator==(const Rows&) const = default;
    } rows;
    /// The box round its eight corners. A large box can cross the planes near the eye without touching the frustum
    /// (a room behind the camera, reaching past both sides of it), and this is what tells.
    Bounds reach{{}, Vec3(Infinity)};
};

}  // namespace engine
