#pragma once

#include <optional>
#include <span>

#include "engine/base/Math.h"

namespace engine {

struct Ray {
    Vec3 origin;
    Vec3 direction = Vector::Forward;  ///< Of unit length, or distances along the ray are not in metres.

    static Ray Between(Vec3 from, Vec3 to) { return {from, Direction(from, to)}; }
    Vec3 PointAt(float distance) const { return origin + direction * distance; }
};

/// The points for which `Dot(normal, point) + distance` is zero.
struct Plane {
    Vec3 normal = Vector::Up;
    float distance = 0;

    static Plane Through(Vec3 point, Vec3 normal);
    /// Faces the side from which the three points run clockwise.
    static Plane Through(Vec3 a, Vec3 b, Vec3 c);

    /// Positive on the side that the normal points to.
    float SignedDistance(Vec3 point) const { return Dot(normal, point) + distance; }
    Vec3 ClosestPoint(Vec3 point) const { return point - normal * SignedDistance(point); }
    /// How far along the ray the plane lies, from either side.
    std::optional<float> Raycast(const Ray& ray) const;
};

/// A box along the axes. Its faces count as inside.
struct Bounds {
    Vec3 center;
    Vec3 extents;  ///< Half the size.

    static Bounds FromMinMax(Vec3 min, Vec3 max) { return {(min + max) * 0.5f, (max - min) * 0.5f}; }
    static Bounds FromCenterSize(Vec3 center, Vec3 size) { return {center, size * 0.5f}; }
    /// A point at the origin when there are none.
    static Bounds Around(std::span<const Vec3> points);

    Vec3 Min() const { return center - extents; }
    Vec3 Max() const { return center + extents; }
    Vec3 Size() const { return extents * 2.0f; }
    /// Bits 0, 1 and 2 of the index choose the high side of X, Y and Z.
    Vec3 Corner(int index) const;

    void Encapsulate(Vec3 point);
    void Encapsulate(const Bounds& other);
    /// With every face moved outwards by the margin.
    Bounds Padded(float margin) const { return {center, extents + margin}; }
    /// The smallest box along the axes that holds this one after the transform.
    Bounds Transformed(const Mat4& matrix) const;

    bool Contains(Vec3 point) const;
    bool Intersects(const Bounds& other) const;
    Vec3 ClosestPoint(Vec3 point) const { return Clamp(point, Min(), Max()); }
    float DistanceSquared(Vec3 point) const { return LengthSquared(point - ClosestPoint(point)); }
    /// How far along the ray the box begins; 0 from inside.
    std::optional<float> Raycast(const Ray& ray) const;

    bool operator==(const Bounds&) const = default;
};

/// A rectangle from its bottom left corner. The top and right edges count as outside.
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    static Rect FromMinMax(Vec2 min, Vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }
    static Rect FromCenterSize(Vec2 center, Vec2 size) {
        return FromMinMax(center - size / 2.0f, center + size / 2.0f);
    }

    Vec2 Min() const { return {x, y}; }
    Vec2 Max() const { return {x + width, y + height}; }
    Vec2 Size() const { return {width, height}; }
    Vec2 Center() const { return PointAt({0.5f, 0.5f}); }
    bool IsEmpty() const { return width <= 0 || height <= 0; }

    /// (0, 0) is the bottom left corner and (1, 1) the top right.
    Vec2 PointAt(Vec2 fraction) const { return Min() + Size() * fraction; }
    /// The reverse of PointAt, clamped.
    Vec2 FractionAt(Vec2 point) const;

    bool Contains(Vec2 point) const;
    bool Overlaps(const Rect& other) const { return !Intersection(other).IsEmpty(); }
    Rect Intersection(const Rect& other) const;
    Rect Padded(float margin) const { return FromMinMax(Min() - margin, Max() + margin); }
    Vec2 ClosestPoint(Vec2 point) const { return Clamp(point, Min(), Max()); }

    bool operator==(const Rect&) const = default;
};

Vec3 ClosestPointOnSegment(Vec3 point, Vec3 start, Vec3 end);
Vec3 ClosestPointOnTriangle(Vec3 point, Vec3 a, Vec3 b, Vec3 c);
/// The weights of the three corners at a point in the triangle's plane.
Vec3 Barycentric(Vec3 point, Vec3 a, Vec3 b, Vec3 c);
/// How far along the ray the triangle lies, from either side.
std::optional<float> RaycastTriangle(const Ray& ray, Vec3 a, Vec3 b, Vec3 c);

}  // namespace engine
