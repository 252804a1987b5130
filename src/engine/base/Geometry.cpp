/*
 * Builds planes, boxes and rectangles and answers distance, overlap and ray queries on them,
 * keeping no state between calls. Ray queries return a multiple of the ray's direction, or nothing
 * on a miss. The triangle queries build on the others: a raycast finds the plane hit, then tests
 * its barycentric weights, while the closest point uses those weights and falls back to the three
 * edges.
 */
#include "engine/base/Geometry.h"

#include <algorithm>

namespace engine {

Plane Plane::Through(Vec3 point, Vec3 normal) {
    normal = SafeDivide(normal, Vec3(Length(normal)));
    return {normal, -Dot(normal, point)};
}

Plane Plane::Through(Vec3 a, Vec3 b, Vec3 c) { return Through(a, Cross(b - a, c - a)); }

// A parallel ray divides by zero, giving an infinity or NaN, and both fail the test below. From
// height 5 straight down to a plane at height 2, the result is -3 / -1 = 3.
std::optional<float> Plane::Raycast(const Ray& ray) const {
    const float along = -SignedDistance(ray.origin) / Dot(normal, ray.direction);
    if (along >= 0 && IsFinite(along)) return along;
    return std::nullopt;
}

Bounds Bounds::Around(std::span<const Vec3> points) {
    if (points.empty()) return {};
    Vec3 low = points.front();
    Vec3 high = low;
    for (const Vec3& point : points) {
        low = engine::Min(low, point);
        high = engine::Max(high, point);
    }
    return FromMinMax(low, high);
}

Vec3 Bounds::Corner(int index) const {
    return center + extents * Vec3(index & 1 ? 1 : -1, index & 2 ? 1 : -1, index & 4 ? 1 : -1);
}

void Bounds::Encapsulate(Vec3 point) { Encapsulate(Bounds{point, Vector::Zero}); }

void Bounds::Encapsulate(const Bounds& other) {
    *this = FromMinMax(engine::Min(Min(), other.Min()), engine::Max(Max(), other.Max()));
}

// Absolute matrix columns add up each axis's furthest reach whatever its sign; a quarter turn
// about Z just swaps the X and Y extents.
Bounds Bounds::Transformed(const Mat4& matrix) const {
    return {TransformPoint(matrix, center),
            Abs(Vec3(matrix[0])) * extents.x + Abs(Vec3(matrix[1])) * extents.y + Abs(Vec3(matrix[2])) * extents.z};
}

bool Bounds::Contains(Vec3 point) const { return glm::all(glm::lessThanEqual(Abs(point - center), extents)); }

// Growing this box by the other's extents reduces the other to a point, so boxes that merely touch
// intersect.
bool Bounds::Intersects(const Bounds& other) const {
    return Bounds{center, extents + other.extents}.Contains(other.center);
}

std::optional<float> Bounds::Raycast(const Ray& ray) const {
    // Starting at 0 makes a ray from inside return 0 and rejects boxes behind, whose `leave` is
    // negative.
    float enter = 0;
    float leave = Infinity;
    for (int axis = 0; axis < 3; ++axis) {
        const float toCenter = center[axis] - ray.origin[axis];
        if (ray.direction[axis] == 0) {
            if (Abs(toCenter) > extents[axis]) return std::nullopt;
            continue;
        }
        // Signed by the direction, so that the subtraction below always gives the nearer face.
        const float reach = extents[axis] * Sign(ray.direction[axis]);
        enter = std::max(enter, (toCenter - reach) / ray.direction[axis]);
        leave = std::min(leave, (toCenter + reach) / ray.direction[axis]);
    }
    if (enter > leave) return std::nullopt;
    return enter;
}

Vec2 Rect::FractionAt(Vec2 point) const {
    return {InverseLerp(x, x + width, point.x), InverseLerp(y, y + height, point.y)};
}

bool Rect::Contains(Vec2 point) const {
    return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
}

Rect Rect::Intersection(const Rect& other) const {
    const Vec2 low = engine::Max(Min(), other.Min());
    // Holding the high corner at or above the low one gives disjoint rectangles zero size: 0..2
    // and 3..5 give 3..3.
    return FromMinMax(low, engine::Max(low, engine::Min(Max(), other.Max())));
}

Vec3 ClosestPointOnSegment(Vec3 point, Vec3 start, Vec3 end) {
    const float lengthSquared = DistanceSquared(start, end);
    return lengthSquared == 0 ? start : Lerp(start, end, Dot(point - start, end - start) / lengthSquared);
}

Vec3 Barycentric(Vec3 point, Vec3 a, Vec3 b, Vec3 c) {
    const Vec3 normal = Cross(b - a, c - a);
    const float areaSquared = LengthSquared(normal);
    // Corners in a line have no area to divide by. The zero weights also send
    // `ClosestPointOnTriangle` to its edges.
    if (areaSquared == 0) return {1, 0, 0};
    const float weightB = Dot(Cross(point - a, c - a), normal) / areaSquared;
    const float weightC = Dot(Cross(b - a, point - a), normal) / areaSquared;
    return {1 - weightB - weightC, weightB, weightC};
}

Vec3 ClosestPointOnTriangle(Vec3 point, Vec3 a, Vec3 b, Vec3 c) {
    const Vec3 weights = Barycentric(point, a, b, c);
    if (MinComponent(weights) > 0) return a * weights.x + b * weights.y + c * weights.z;
    return std::min(
        {ClosestPointOnSegment(point, a, b), ClosestPointOnSegment(point, b, c), ClosestPointOnSegment(point, c, a)},
        [&](Vec3 first, Vec3 second) { return DistanceSquared(point, first) < DistanceSquared(point, second); });
}

std::optional<float> RaycastTriangle(const Ray& ray, Vec3 a, Vec3 b, Vec3 c) {
    const std::optional<float> along = Plane::Through(a, b, c).Raycast(ray);
    // The slack keeps a ray from slipping between two triangles that share an edge.
    if (along && MinComponent(Barycentric(ray.PointAt(*along), a, b, c)) >= -1e-5f) return along;
    return std::nullopt;
}

}  // namespace engine
