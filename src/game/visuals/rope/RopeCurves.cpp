/*
 * Measures, samples, rounds and thins curves, and works out where particles are drawn between
 * fixed steps. The jobs hold spans and references rather than copies, so the data behind them must
 * outlive each run. The two per-index jobs write a single slot per call. Of the two that fill a
 * list, SmoothPointsJob clears it first, while RamerDouglasPeuckerJob appends to what is there.
 */
#include "game/visuals/rope/RopeCurves.h"

namespace fernwick::RopeCurves {

float GetLengthOfCurve(std::span<const Vec3> curve, bool isLoop) {
    float length = isLoop && !curve.empty() ? Distance(curve.back(), curve.front()) : 0;
    for (size_t i = 1; i < curve.size(); ++i) length += Distance(curve[i - 1], curve[i]);
    return length;
}

Vec3 GetPointAlongCurve(std::span<const Vec3> curve, float distance, CurveCursor& cursor) {
    if (curve.size() < 2) throw std::invalid_argument("curve");
    // The index names the end of a segment, so it starts at 1; at 0 there would be no point before
    // it to read.
    if (cursor.currentTargetIndex <= 0 || cursor.currentTargetIndex >= std::ssize(curve)) {
        throw std::out_of_range("currentTargetIndex");
    }
    for (;; ++cursor.currentTargetIndex) {
        const Vec3 from = curve[cursor.currentTargetIndex - 1];
        const Vec3 to = curve[cursor.currentTargetIndex];
        const float length = Distance(from, to);
        if (distance <= cursor.accumulatedLength + length) {
            // With points at 0, 1 and 3 metres, a distance of 2 skips the first segment and lands
            // at (2 - 1) / 2, half way along the second. A segment without length would divide by
            // zero, so its end is returned.
            return length > 0 ? LerpUnclamped(from, to, (distance - cursor.accumulatedLength) / length) : to;
        }
        // Past the end the cursor stays on the last segment, so that the next call finds the end again rather than
        // a point inside that segment.
        if (cursor.currentTargetIndex == std::ssize(curve) - 1) return to;
        cursor.accumulatedLength += length;
    }
}

void GetPointsAlongCurve(std::span<const Vec3> curve, float desiredPointDistance, std::span<Vec3> result) {
    CurveCursor cursor;
    for (size_t i = 0; i < result.size(); ++i) {
        // Each distance is multiplied out rather than summed, so rounding does not build up, and
        // the shared cursor makes this a single walk along the curve.
        result[i] = GetPointAlongCurve(curve, static_cast<float>(i) * desiredPointDistance, cursor);
    }
}

ClosestPoint GetClosestPoint(std::span<const Vec3> curve, Vec3 point) {
    return GetClosestPoint(curve, Ray{point, Vector::Zero});
}

ClosestPoint GetClosestPoint(std::span<const Vec3> curve, const Ray& ray) {
    const Vec3 direction = Normalized(ray.direction);
    // An empty curve returns this unchanged, with index -1.
    ClosestPoint closest;
    for (int i = 0; i < std::ssize(curve); ++i) {
        const float along = Dot(direction, curve[i] - ray.origin);
        const float distance = Distance(curve[i], ray.origin + direction * along);
        if (i == 0 || distance < closest.distance) closest = {i, distance, along};
    }
    return closest;
}

void SmoothPointsJob::Run() const {
    OutputPoints.clear();
    for (const Vec3& point : InputPoints) OutputPoints.push_back(TransformPoint(transformMatrix, point));

    for (int pass = 0; pass < Subdivisions && !OutputPoints.empty(); ++pass) {
        // From the far end, so that no point is overwritten before it has been read.
        const size_t count = OutputPoints.size();
        // Points at 0, 4 and 8 become 0, 1, 3, 5 and 7: the first stays, and each segment gives
        // the points at its quarter and three quarters.
        OutputPoints.resize(2 * count - 1);
        for (size_t i = count - 1; i > 0; --i) {
            const Vec3 from = OutputPoints[i - 1];
            const Vec3 to = OutputPoints[i];
            OutputPoints[2 * i - 1] = Lerp(from, to, 0.25f);
            OutputPoints[2 * i] = Lerp(from, to, 0.75f);
        }
    }
}

void KeepAtDistance(Vec3& point, Vec3& otherPoint, float distance, float stiffness) {
    // Both points move by the whole step, so a stiffness of 0.5 closes the gap fully: 3 apart with
    // a distance of 1, each moves 1.
    const Vec3 step = Direction(point, otherPoint) * ((Distance(point, otherPoint) - distance) * stiffness);
    point += step;
    otherPoint -= step;
}

void InterpolatePositionsJob::Run(int index) const {
    // At 50 steps a second, 0.01 s after a step gives 0.5, half way between the two positions.
    const float share = timeSinceFixedUpdate * invDeltaTime;
    interpolatedPositions[index] = prevPositions[index] + (positions[index] - prevPositions[index]) * share;
}

void ExtrapolatePositionsJob::Run(int index) const {
    const Vec3 velocity = (positions[index] - prevPositions[index]) * invDeltaTime;
    interpolatedPositions[index] = positions[index] + velocity * timeSinceFixedUpdate;
}

void RamerDouglasPeuckerJob::Run() const {
    if (InputPoints.size() < 2) return;
    OutputPoints.push_back(InputPoints.front());
    KeepBetween(0, InputPoints.size() - 1);
    OutputPoints.push_back(InputPoints.back());
}

void RamerDouglasPeuckerJob::KeepBetween(size_t first, size_t last) const {
    const Vec3 direction = Direction(InputPoints[first], InputPoints[last]);
    size_t furthest = first;
    // Starting from the tolerance means that only a point further off than that can be picked.
    float greatest = Tolerance;
    for (size_t i = first + 1; i < last; ++i) {
        const Vec3 offset = InputPoints[i] - InputPoints[first];
        const float distance = Length(offset - direction * Dot(offset, direction));
        if (distance > greatest) std::tie(furthest, greatest) = std::pair(i, distance);
    }
    if (furthest == first) return;
    // Left part, point, right part: this order keeps the output in the order of the curve. Each
    // call adds only points strictly between its ends, so none is added twice.
    KeepBetween(first, furthest);
    OutputPoints.push_back(InputPoints[furthest]);
    KeepBetween(furthest, last);
}

}  // namespace fernwick::RopeCurves
