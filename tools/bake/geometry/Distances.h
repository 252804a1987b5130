#pragma once

#include "bake/geometry/PolyMesh.h"

// Signed distances to centred shapes: negative inside.
namespace bake {

inline float BoxDistance(Vec3 point, Vec3 halfSize, float bevel) {
    const Vec3 beyond = Abs(point) - halfSize + bevel;
    return Length(Max(beyond, Vec3(0))) + Min(MaxComponent(beyond), 0.0f) - bevel;
}

/// Exact on the surface, and close enough near it.
inline float EllipsoidDistance(Vec3 point, Vec3 radii) {
    const float level = Length(point / radii), slope = Length(point / (radii * radii));
    return slope > 0 ? Max(level * (level - 1) / slope, -MinComponent(radii)) : -MinComponent(radii);
}

/// Two balls and the cone that touches both.
inline float LimbDistance(Vec3 point, Vec3 start, Vec3 end, float startRadius, float endRadius) {
    const float length = Distance(start, end);
    if (length <= Abs(startRadius - endRadius)) {
        return Min(Distance(point, start) - startRadius, Distance(point, end) - endRadius);
    }
    const Vec3 axis = (end - start) / length;
    const float along = Dot(point - start, axis), out = Length(point - start - axis * along);
    const float sine = (startRadius - endRadius) / length, cosine = std::sqrt(1 - sine * sine);
    const float onSide = along * cosine - out * sine;
    if (onSide < 0) return Distance(point, start) - startRadius;
    if (onSide > cosine * length) return Distance(point, end) - endRadius;
    return out * cosine + along * sine - startRadius;
}

/// From the distance to a flat figure and the distance from its plane.
inline float SlabDistance(float inPlane, float fromPlane, float halfDepth, float bevel) {
    const Vec2 beyond = Vec2(inPlane, Abs(fromPlane) - halfDepth) + bevel;
    return Length(Max(beyond, Vec2(0))) + Min(Max(beyond.x, beyond.y), 0.0f) - bevel;
}

/// The union of two shapes, with a fillet wherever they come within `width` of each other.
inline float SmoothMin(float a, float b, float width) {
    const float overlap = width - Abs(a - b);
    return overlap > 0 ? Min(a, b) - overlap * overlap / (4 * width) : Min(a, b);
}

inline float SmoothMax(float a, float b, float width) { return -SmoothMin(-a, -b, width); }

}  // namespace bake
