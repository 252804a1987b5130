#pragma once

#include "engine/physics/geometry/Separation.h"

namespace engine::physics {

/// The few points that hold one solid steady on another.
struct Manifold {
    static constexpr int MaxPoints = 4;
    /// The cosine above which a normal counts as that of a face.
    static constexpr float FaceOn = 0.9995f;

    struct Point {
        Vec3 onFirst;
        float gap = 0;
    };

    Vec3 normal;  ///< From the second solid towards the first.
    std::array<Point, MaxPoints> points;
    int count = 0;

    Vec3 OnSecond(int index) const { return points[index].onFirst - normal * points[index].gap; }
};

/// Finds the whole patch at once by clipping the facing features against each other. Bullet gathers its patches one
/// point a step, which lets a bottle start to topple before it stands. Points further apart than `reach` are left out.
/// The separation's own point is added if clipping finds nothing as near; an infinite gap forgoes that.
Manifold BuildManifold(const Solid& first, const Solid& second, const Separation& separation, float reach);

}  // namespace engine::physics
