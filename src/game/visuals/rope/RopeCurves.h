#pragma once

#include "engine/base/Geometry.h"
#include "game/core/Game.h"

// A curve here is the straight lines through a list of points.
namespace fernwick::RopeCurves {

float GetLengthOfCurve(std::span<const Vec3> curve, bool isLoop = false);

/// Where a walk along a curve has got to: the end of the segment that it is on, and the length of those before it.
struct CurveCursor {
    int currentTargetIndex = 1;
    float accumulatedLength = 0;
};

/// The point this far from the start; past the end, the last point. Throws for a curve of fewer than two points or a
/// cursor off the curve. Calls that share a cursor must ask for distances that do not shrink.
Vec3 GetPointAlongCurve(std::span<const Vec3> curve, float distance, CurveCursor& cursor);
inline Vec3 GetPointAlongCurve(std::span<const Vec3> curve, float distance) {
    CurveCursor cursor;
    return GetPointAlongCurve(curve, distance, cursor);
}

/// Fills `result` with points this far apart, from the start; those past the end lie on it. Throws for a curve of
/// fewer than two points.
void GetPointsAlongCurve(std::span<const Vec3> curve, float desiredPointDistance, std::span<Vec3> result);

struct ClosestPoint {
    int index = -1;
    float distance = 0;
    float distanceAlongRay = 0;
};
/// The first of the nearest.
ClosestPoint GetClosestPoint(std::span<const Vec3> curve, Vec3 point);
/// To the ray's whole line, behind its origin too.
ClosestPoint GetClosestPoint(std::span<const Vec3> curve, const Ray& ray);

/// Rounds a curve by cutting its corners. Each pass turns n points into 2n - 1, and pulls the last one in a little.
struct SmoothPointsJob {
    void Run() const;

    std::span<const Vec3> inputPoints;
    std::vector<Vec3>& outputPoints;
    int subdivisions = 0;
    Mat4 transformMatrix;
};

/// Leaves out the points that lie within `tolerance` of the line between those that are kept.
struct RamerDouglasPeuckerJob {
    void Run() const;

    std::span<const Vec3> inputPoints;
    std::vector<Vec3>& outputPoints;
    float tolerance = 0;

private:
    void KeepBetween(size_t first, size_t last) const;
};

}  // namespace fernwick::RopeCurves
