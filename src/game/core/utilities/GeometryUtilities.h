#pragma once

#include "engine/base/Geometry.h"
#include "game/core/Game.h"

namespace fernwick::Utilities {

using engine::Bounds, engine::Quat, engine::Vec2, engine::Vec3;

enum class QuaternionAxis { x, y, z };
enum class AxisDirection { Right, Up, Forward };

// A line's direction need not be of unit length.
inline Vec3 GetClosestPointOnInfiniteLine(Vec3 point, Vec3 lineStart, Vec3 lineDir) {
    return lineStart + Project(point - lineStart, lineDir);
}
float GetClosestSqrDistanceToInfiniteLine(Vec3 point, Vec3 lineStart, Vec3 lineDir);
float GetClosestDistanceToInfiniteLine(Vec3 point, Vec3 lineStart, Vec3 lineDir);

inline Vec3 GetClosestPointOnFiniteLine(Vec3 point, Vec3 lineStart, Vec3 lineEnd) {
    return ClosestPointOnSegment(point, lineStart, lineEnd);
}
/// `distance` receives how far along the segment the result lies, not how far it is from the point.
Vec3 NearestPointOnFiniteLine(Vec3 start, Vec3 end, Vec3 point, float& distance);
float GetClosestSqrDistanceToFiniteLine(Vec3 point, Vec3 lineStart, Vec3 lineEnd);
float GetClosestDistanceToFiniteLine(Vec3 point, Vec3 lineStart, Vec3 lineEnd);

/// The normal gives only the sign: project the vectors first to get the angle within its plane.
inline float SignedAngleOnPlane(Vec3 a, Vec3 b, Vec3 normal) {
    return SignedAngle(Normalized(a), Normalized(b), normal);
}
inline float SignedAngle2D(Vec2 from, Vec2 to) { return SignedAngle(from, to); }
/// Turns an Euler angle of 0..360 into -180..180.
constexpr float GetRealAngle(float angle) { return angle > 180 ? angle - 360 : angle; }
/// Holds one component of the quaternion between those of two Euler limits, by size. The result is not normalised.
Quat ClampRotation(Quat rotation, float min, float max, QuaternionAxis axis);

Vec3 CalculateBezier(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t);
inline Vec3 GetMiddleVector(Vec3 a, Vec3 b) { return Lerp(a, b, 0.5f); }
inline Vec2 FindPointOnCircle(float radius, float radians) {
    return Vec2(std::cos(radians), std::sin(radians)) * radius;
}

constexpr Vec3 ToXYPlane(Vec3 v) { return WithZ(v, 0); }
constexpr Vec3 ToXZPlane(Vec3 v) { return Flat(v); }
constexpr Vec3 ToYZPlane(Vec3 v) { return WithX(v, 0); }
constexpr Vec3 ToXYSpace(Vec2 v) { return {v.x, v.y, 0}; }
constexpr Vec3 ToXZSpace(Vec2 v) { return FromXz(v); }
constexpr Vec2 FromXZSpace(Vec3 v) { return ToXz(v); }

/// Every component differs by less than the tolerance.
constexpr bool Approximately(float a, float b, float tolerance) { return Abs(a - b) < tolerance; }
constexpr bool Approximately(Vec2 a, Vec2 b, float tolerance) {
    return Approximately(a.x, b.x, tolerance) && Approximately(a.y, b.y, tolerance);
}
constexpr bool Approximately(Vec3 a, Vec3 b, float tolerance) {
    return Approximately(FromXZSpace(a), FromXZSpace(b), tolerance) && Approximately(a.y, b.y, tolerance);
}

/// Unlike the engine's `Remap` and `InverseLerp`, these two do not clamp.
constexpr float Remap(float value, float min1, float max1, float min2, float max2) {
    return (value - min1) * (max2 - min2) / (max1 - min1) + min2;
}
constexpr float RemapTo01(float value, float MinOld, float MaxOld) { return (value - MinOld) / (MaxOld - MinOld); }
constexpr bool IsValueInRange(Vec2 range, float value) { return range.x <= value && value <= range.y; }

inline bool Contains(const Bounds& bounds, const Bounds& target) {
    return bounds.Contains(target.Min()) && bounds.Contains(target.Max());
}
/// Flat, at height 0. Boxes that do not overlap give a negative extent.
Bounds IntersectXZ(const Bounds& a, const Bounds& b);
/// The child, slid along the floor until it is inside. One that is too wide lines up with the low side.
Bounds FitBoundsInsideXZ(const Bounds& parent, const Bounds& child);

}  // namespace fernwick::Utilities
