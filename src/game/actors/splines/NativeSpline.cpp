/*
 * Copies a spline into world space curves and measures each one, so that a share of the total
 * length can be turned into a curve and a parameter on it. The constructor fills the curves,
 * tables and length that CurveAt reads, with one table for each curve at the same index. The free
 * functions below turn elapsed time into an eased share of a pass.
 */
#include "game/actors/splines/NativeSpline.h"

#include <cmath>

namespace fernwick {

NativeSpline::NativeSpline(const engine::Spline& spline, const Mat4& localToWorld)
    : closed(spline.IsClosed()), knotCount(static_cast<int>(spline.Knots().size())) {
    for (int i = 0; i < spline.SegmentCount(); ++i) {
        const engine::Bezier local = spline.Segment(i);
        // The points are transformed before measuring, because a scale in the matrix changes the
        // distances.
        const engine::Bezier curve{
            engine::TransformPoint(localToWorld, local.start), engine::TransformPoint(localToWorld, local.startControl),
            engine::TransformPoint(localToWorld, local.endControl), engine::TransformPoint(localToWorld, local.end)};
        DistanceTable table;
        table[0] = {0, 0};
        Vec3 previous = curve.start;
        for (int entry = 1; entry < TableSize; ++entry) {
            // The 30 entries span 29 equal steps of the parameter, from 0 to exactly 1. Distances
            // are summed along straight chords, so a bent curve measures slightly short.
            const float t = static_cast<float>(entry) / (TableSize - 1);
            const Vec3 point = curve.Position(t);
            table[entry] = {table[entry - 1].x + Distance(previous, point), t};
            previous = point;
        }
        length += table.back().x;
        curves.push_back(curve);
        tables.push_back(table);
    }
}

std::pair<int, float> NativeSpline::CurveAt(float fraction) const {
    // The index 0 given here may have no curve behind it.
    if (knotCount < 2 || curves.empty()) return {0, 0};
    // With curves of 2 and 3 metres, a share of 0.5 is 2.5 metres: past the first curve's end, and
    // 0.5 metres into the second.
    const float distance = Clamp01(fraction) * length;
    float start = 0;
    for (int i = 0; i < static_cast<int>(curves.size()); ++i) {
        const DistanceTable& table = tables[i];
        const float end = start + table.back().x;
        if (distance <= end) {
            const float into = distance - start;
            if (into <= 0) return {i, 0};
            if (into >= table.back().x) return {i, 1};
            for (int entry = 1; entry < TableSize; ++entry) {
                if (into <= table[entry].x) {
                    const Vec2 a = table[entry - 1];
                    const Vec2 b = table[entry];
                    const float span = b.x - a.x;
                    // Two entries at the same distance would divide by zero, so the later
                    // parameter is taken as it is.
                    return {i, span > 0 ? Lerp(a.y, b.y, (into - a.x) / span) : b.y};
                }
            }
            return {i, 1};
        }
        start = end;
    }
    // Reached when rounding leaves the distance just past the summed ends; the path's end is the
    // answer then.
    return {static_cast<int>(curves.size()) - 1, 1};
}

float Ease(float a, EasingMode easing) {
    switch (easing) {
        case EasingMode::EaseIn: return EaseInQuadratic(a);
        case EasingMode::EaseOut: return EaseOutQuadratic(a);
        case EasingMode::EaseInOut: return EaseInOutQuadratic(a);
        default: return a;
    }
}

// 2.25 becomes 0.25, while 2 is clamped to 1 and 0 stays 0.
float WrapPathShare(float share) { return share != std::floor(share) ? std::fmod(share, 1.0f) : Clamp01(share); }

// Each mode divides by the duration, so it must not be zero.
float SplineLoopInterpolation(float e, float d, EasingMode easing, LoopMode loop) {
    switch (loop) {
        case LoopMode::Once: return Ease(std::min(e, d) / d, easing);
        case LoopMode::Loop: return Ease(std::fmod(e, d) / d, easing);
        case LoopMode::LoopEaseInOnce: {
            // The first pass is eased over the whole duration, the rest run linearly in half of it.
            if (EasesIn(easing) && e >= d) d *= 0.5f;
            const float a = std::fmod(e, d) / d;
            return EasesIn(easing) && d > e ? EaseInQuadratic(a) : a;
        }
        case LoopMode::PingPong: return Ease(PingPong(e, d) / d, easing);
    }
    return 0;
}

float NormalizedSplineTime(float e, float d, float n, EasingMode easing, LoopMode loop) {
    const float a = SplineLoopInterpolation(e, d, easing, loop);
    // A pass share of exactly 0 sets the running time back to 0, whatever n had reached.
    if (a == 0) return 0;
    return std::floor(n < 1 ? n : n - 1) + a;
}

}  // namespace fernwick
