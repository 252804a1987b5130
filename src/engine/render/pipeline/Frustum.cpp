#include "engine/render/pipeline/Frustum.h"

namespace engine {

Frustum Frustum::From(const Mat4& viewProjection) {
    const Mat4 rows = glm::transpose(viewProjection);
    Frustum frustum;
    for (int i = 0; i < 6; ++i) {
        const Vec4 plane = i % 2 == 0 ? rows[3] + rows[i / 2] : rows[3] - rows[i / 2];
        frustum.planes[i] = plane / Length(Vec3(plane));
    }
    return frustum;
}

bool Frustum::Intersects(const Bounds& bounds) const {
    for (const Vec4& plane : planes) {
        const Vec3 normal(plane);
        if (!(Dot(normal, bounds.center) + plane.w + Dot(Abs(normal), bounds.extents) >= 0)) return false;
    }
    return true;
}

bool Frustum::Intersects(Vec3 center, float radius) const {
    for (const Vec4& plane : planes) {
        if (!(Dot(Vec3(plane), center) + plane.w + radius >= 0)) return false;
    }
    return true;
}

}  // namespace engine
