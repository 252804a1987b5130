#include "engine/render/pipeline/Frustum.h"

namespace engine {

Frustum Frustum::From(const Mat4& viewProjection) {
    const Mat4 rows = glm::transpose(viewProjection);
    Frustum frustum;
    for (int i = 0; i < 6; ++i) {
        const Vec4 plane = i % 2 == 0 ? rows[3] + rows[i / 2] : rows[3] - rows[i / 2];
        frustum.planes[i] = plane / Length(Vec3(plane));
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

bool Frustum::Intersects(const Bounds& bounds) const {
    for (const Vec4& plane : planes) {
        const Vec3 normal(plane);
        if (!(Dot(normal, bounds.center) + plane.w + Dot(Abs(normal), bounds.extents) >= 0)) return false;
    }
    return reach.Intersects(bounds);
}

bool Frustum::Intersects(Vec3 center, float radius) const {
    for (const Vec4& plane : planes) {
        if (!(Dot(Vec3(plane), center) + plane.w + radius >= 0)) return false;
    }
    return reach.Padded(radius).Contains(center);
}

}  // namespace engine
