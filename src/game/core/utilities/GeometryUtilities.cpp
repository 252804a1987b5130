/*
 * Measures distances from points to lines, limits rotations, samples curves, and intersects or
 * fits boxes on the floor plane. Each plain distance is the root of its squared version, so code
 * that only compares distances can call the squared one and skip the root.
 */
#include "game/core/utilities/GeometryUtilities.h"

#include "engine/base/Spline.h"

namespace fernwick::Utilities {

float GetClosestSqrDistanceToInfiniteLine(Vec3 point, Vec3 lineStart, Vec3 lineDir) {
    // The cross product with a unit direction is as long as the offset's part at right angles to
    // the line, which is the distance. Without normalising, the result would grow with the
    // direction's length.
    return LengthSquared(Cross(Normalized(lineDir), point - lineStart));
}

float GetClosestDistanceToInfiniteLine(Vec3 point, Vec3 lineStart, Vec3 lineDir) {
    return std::sqrt(GetClosestSqrDistanceToInfiniteLine(point, lineStart, lineDir));
}

Vec3 NearestPointOnFiniteLine(Vec3 start, Vec3 end, Vec3 point, float& distance) {
    const Vec3 nearest = ClosestPointOnSegment(point, start, end);
    distance = Distance(start, nearest);
    return nearest;
}

float GetClosestSqrDistanceToFiniteLine(Vec3 point, Vec3 lineStart, Vec3 lineEnd) {
    return DistanceSquared(point, ClosestPointOnSegment(point, lineStart, lineEnd));
}

float GetClosestDistanceToFiniteLine(Vec3 point, Vec3 lineStart, Vec3 lineEnd) {
    return std::sqrt(GetClosestSqrDistanceToFiniteLine(point, lineStart, lineEnd));
}

Quat ClampRotation(Quat rotation, float min, float max, QuaternionAxis axis) {
    const auto clamp = [low = Euler(Vec3(min)), high = Euler(Vec3(max)), &rotation](float Quat::*component) {
        // The upper limit is tested first, so it wins when a component meets both tests.
        if (Abs(rotation.*component) >= Abs(high.*component)) {
            rotation.*component = high.*component;
        } else if (Abs(rotation.*component) <= Abs(low.*component)) {
            rotation.*component = low.*component;
        }
    };
    switch (axis) {
        case QuaternionAxis::x: clamp(&Quat::x); break;
        case QuaternionAxis::y: clamp(&Quat::y); break;
        case QuaternionAxis::z: clamp(&Quat::z); break;
    }
    return rotation;
}

Vec3 CalculateBezier(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
    return Bezier{p0, p1, p2, p3}.Position(Clamp01(t));
}

Bounds IntersectXZ(const Bounds& a, const Bounds& b) {
    return Bounds::FromMinMax(Flat(Max(a.Min(), b.Min())), Flat(Min(a.Max(), b.Max())));
}

Bounds FitBoundsInsideXZ(const Bounds& parent, const Bounds& child) {
    const Vec3 underLow = parent.Min() - child.Min();
    const Vec3 overHigh = child.Max() - parent.Max();
    // A child from 8 to 12 in a parent from 0 to 10 has -8 under and 2 over, so it moves by -2 and
    // ends at 6 to 10. One already inside moves by 0.
    const auto shift = [&](int axis) { return underLow[axis] > 0 ? underLow[axis] : -Max(overHigh[axis], 0); };
    return {child.center + Vec3(shift(0), 0, shift(2)), child.extents};
}

}  // namespace fernwick::Utilities
