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

/// Moves both points along the line between them by the share `stiffness` of how far they are from `distance`: closer
/// together while they are further apart. Points that coincide stay where they are.
void KeepAtDistance(Vec3& point, Vec3& otherPoint, float distance, float stiffness);

/// Rounds a curve by cutting its corners. Each pass turns n points into 2n - 1, and pulls the last one in a little.
struct SmoothPointsJob {
    void Run() const;

    std::span<const Vec3> InputPoints;
    std::vector<Vec3>& OutputPoints;
    int Subdivisions = 0;
    Mat4 transformMatrix;
};

/// Leaves out the points that lie within `Tolerance` of the line between those that are kept.
struct RamerDouglasPeuckerJob {
    void Run() const;

    std::span<const Vec3> InputPoints;
    std::vector<Vec3>& OutputPoints;
    float Tolerance = 0;

private:
    void KeepBetween(size_t first, size_t last) const;
};

/// Where each particle lies this far into the step that ends at `positions`, between the two last steps.
struct InterpolatePositionsJob {
    void Run(int index) const;

    std::span<const Vec3> positions;
    std::span<const Vec3> prevPositions;
    float invDeltaTime = 0;  ///< Steps a second.
    float timeSinceFixedUpdate = 0;
    std::span<Vec3> interpolatedPositions;
};

/// Where each particle will lie this far into the next step, if it goes on as in the last.
struct ExtrapolatePositionsJob {
    void Run(int index) const;

    std::span<const Vec3> positions;
    std::span<const Vec3> prevPositions;
    float invDeltaTime = 0;  ///< Steps a second.
    float timeSinceFixedUpdate = 0;
    std::span<Vec3> interpolatedPositions;
};

}  // namespace fernwick::RopeCurves
