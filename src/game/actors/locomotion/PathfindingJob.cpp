/*
 * Works out, for one entity at a time, where it stands along its path and which point ahead it
 * should steer at. Run projects the position onto each segment, keeps the nearest hit and walks on
 * from there with FindPointAhead. It reads and writes only the entry at the given index.
 */
#include "game/actors/locomotion/PathfindingJob.h"

#include <limits>

#include "engine/base/Geometry.h"

namespace fernwick {

using namespace engine;

void PathfindingJob::Run(int entityIndex) const {
    PathfindingEntityData& data = entityData[entityIndex];
    // Fewer than two corners make no segment, so both results fall back to the entity's own
    // position.
    if (data.pathLength < 2 || !data.pathPoints) {
        data.nearestPoint = data.avangardPoint = data.position;
        data.nearestSegmentIndex = 0;
        return;
    }
    const std::span<const Vec3> points(data.pathPoints, data.pathLength);
    float best = std::numeric_limits<float>::max();
    Vec3 nearest = points[0];
    int segment = 0;
    for (int i = 0; i + 1 < data.pathLength; ++i) {
        const Vec3 candidate = ClosestPointOnSegment(data.position, points[i], points[i + 1]);
        const float distance = DistanceSquared(data.position, candidate);
        // Strictly nearer, so that the first of two equally near segments wins.
        if (distance < best) {
            best = distance;
            nearest = candidate;
            segment = i;
        }
    }
    data.avangardPoint = FindPointAhead(points, segment, nearest, data.targetDistance);
    data.nearestPoint = nearest;
    data.nearestSegmentIndex = segment;
}

Vec3 PathfindingJob::FindPointAhead(std::span<const Vec3> points, int startIndex, Vec3 startPoint,
                                    float distanceAhead) {
    if (points.empty()) return startPoint;
    float sum = 0;
    for (int i = startIndex; i + 1 < int(points.size()); ++i) {
        const Vec3 from = i == startIndex ? startPoint : points[i];
        const Vec3 to = points[i + 1];
        const float segment = Distance(from, to);
        sum += segment;
        if (distanceAhead <= sum) {
            // The overshoot is taken back from the segment's end: with 2 m walked, a 4 m segment
            // and 5 m wanted, sum is 6 and t is 1 - 1/4 = 0.75. A segment of no length gives 1
            // instead of dividing by zero.
            const float t = segment > 0 ? 1 - (sum - distanceAhead) / segment : 1;
            return LerpUnclamped(from, to, Clamp01(t));
        }
    }
    return points.back();
}

}  // namespace fernwick
