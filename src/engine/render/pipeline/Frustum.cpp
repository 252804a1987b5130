/*
 * Turns a view-projection matrix into six inward planes and a world-space box round the frustum's
 * corners, then tests boxes and spheres against both. From fills the planes, a copy of them by
 * coordinate for four-lane arithmetic, and the box. A shape is rejected when one plane has it
 * wholly outside or when it misses the box.
 */
#include "engine/render/pipeline/Frustum.h"

#include <cstring>

namespace engine {
namespace {

/// Four floats in one register, on any processor.
using Lanes = float __attribute__((vector_size(16)));

Lanes Four(const std::array<float, 8>& row, size_t first) {
    Lanes lanes;
    std::memcpy(&lanes, &row[first], sizeof lanes);
    return lanes;
}

}  // namespace

Frustum Frustum::From(const Mat4& viewProjection) {
    const Mat4 rows = glm::transpose(viewProjection);
    Frustum frustum;
    for (int i = 0; i < 6; ++i) {
        // A point is inside while -w <= x <= w, and likewise for y and z, so each row is added to
        // the last for one side and subtracted for the other: i = 3 gives w - y, the top.
        const Vec4 plane = i % 2 == 0 ? rows[3] + rows[i / 2] : rows[3] - rows[i / 2];
        frustum.planes[i] = plane / Length(Vec3(plane));
    }
    for (size_t lane = 0; lane < 8; ++lane) {
        // Lanes 6 and 7 repeat planes 4 and 5, which fills the second group of four.
        const Vec4& plane = frustum.planes[lane < 6 ? lane : lane - 2];
        frustum.rows.x[lane] = plane.x;
        frustum.rows.y[lane] = plane.y;
        frustum.rows.z[lane] = plane.z;
        frustum.rows.w[lane] = plane.w;
        frustum.rows.sizeX[lane] = std::abs(plane.x);
        frustum.rows.sizeY[lane] = std::abs(plane.y);
        frustum.rows.sizeZ[lane] = std::abs(plane.z);
    }
    const Mat4 toWorld = glm::inverse(viewProjection);
    std::array<Vec3, 8> corners;
    for (int i = 0; i < 8; ++i) {
        const Vec4 corner = toWorld * Vec4(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1, 1);
        // A projection without a far end leaves the box unbounded.
        if (!(corner.w > 0)) return frustum;
        corners[i] = Vec3(corner) / corner.w;
    }
    const Bounds reach = Bounds::Around(corners);
    if (std::isfinite(reach.extents.x + reach.extents.y + reach.extents.z)) frustum.reach = reach;
    return frustum;
}

// Each lane adds its terms in the order that a plane's own test would, so that it answers the same to the bit.
bool Frustum::Intersects(const Bounds& bounds) const {
    const Vec3 c = bounds.center, e = bounds.extents;
    const auto outside = [&](size_t first) {
        const Lanes toCenter = Four(rows.x, first) * c.x + Four(rows.y, first) * c.y + Four(rows.z, first) * c.z;
        const Lanes reaches =
            Four(rows.sizeX, first) * e.x + Four(rows.sizeY, first) * e.y + Four(rows.sizeZ, first) * e.z;
        // Asking for "not >= 0" makes NaN count as outside, as in the sphere's test. With normal
        // (1, 0, 0) and w = 1, a box centred at x = -3 with extent 1 gives -3 + 1 + 1 = -1:
        // outside.
        return (toCenter + Four(rows.w, first) + reaches >= 0) == 0;
    };
    const auto missed = outside(0) | outside(4);
    if (missed[0] | missed[1] | missed[2] | missed[3]) return false;
    return reach.Intersects(bounds);
}

bool Frustum::Intersects(Vec3 center, float radius) const {
    for (const Vec4& plane : planes) {
        if (!(Dot(Vec3(plane), center) + plane.w + radius >= 0)) return false;
    }
    return reach.Padded(radius).Contains(center);
}

}  // namespace engine
