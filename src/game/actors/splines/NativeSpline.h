#pragma once

#include <array>
#include <vector>

#include "engine/base/Spline.h"
#include "game/core/Game.h"

namespace fernwick {

enum class LoopMode : int32_t { Once = 0, Loop = 1, LoopEaseInOnce = 2, PingPong = 3 };
enum class EasingMode : int32_t { None = 0, EaseIn = 1, EaseOut = 2, EaseInOut = 3 };
inline float EaseInQuadratic(float share) { return share * share; }
inline float EaseOutQuadratic(float share) { return (2 - share) * share; }
inline float EaseInOutQuadratic(float share) {
    return share <= 0.5f ? 2 * share * share : 4 * share - 2 * share * share - 1;
}
/// A share of a pass, 0..1, eased.
float Ease(float share, EasingMode easing);
/// A share of a path, wrapped into 0..1. A whole number past the start is the end, not the start again.
float WrapPathShare(float share);
/// Whether the easing slows the start of a pass.
inline bool EasesIn(EasingMode easing) { return easing == EasingMode::EaseIn || easing == EasingMode::EaseInOut; }

/// Which of an object's own axes is meant.
enum class SplineAxis : int32_t { X = 0, Y = 1, Z = 2, NegativeX = 3, NegativeY = 4, NegativeZ = 5 };

/// A copy of one path in world space that a worker may read while the scene changes: its curves, and for each a table
/// of the distance covered at evenly spaced curve parameters.
struct NativeSpline {
    static constexpr int TableSize = 30;
    using DistanceTable = std::array<Vec2, TableSize>;  ///< (metres from the curve's start, curve parameter)

    /// `spline` in the space that `localToWorld` leads out of.
    NativeSpline(const engine::Spline& spline, const Mat4& localToWorld);

    std::vector<engine::Bezier> curves;
    std::vector<DistanceTable> tables;
    float length = 0;
    bool closed = false;
    int knotCount = 0;

    /// The curve and its parameter at a share of the length, clamped to 0..1.
    std::pair<int, float> CurveAt(float fraction) const;
};

/// The share of a pass done after `elapsed` seconds of passes `duration` long, eased, carried on from `previous`.
float NormalizedSplineTime(float elapsed, float duration, float previous, EasingMode easing, LoopMode loop);
/// The loop and easing of a pass, 0..1, before it is carried into the running time.
float SplineLoopInterpolation(float elapsed, float duration, EasingMode easing, LoopMode loop);

}  // namespace fernwick
