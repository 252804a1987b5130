#pragma once

#include <span>
#include <vector>

#include "engine/base/Math.h"

namespace engine {

/// One cubic Bézier piece, which runs from `start` to `end` as t goes from 0 to 1.
struct Bezier {
    Vec3 start;
    Vec3 startControl;
    Vec3 endControl;
    Vec3 end;

    Vec3 Position(float t) const;
    Vec3 Derivative(float t) const;
};

struct SplineKnot {
    Vec3 position;
    Vec3 tangentIn;   ///< From the knot to the control point before it.
    Vec3 tangentOut;  ///< From the knot to the control point after it.
};

/// A chain of Bézier pieces, walked at an even pace: a fraction is a share of its length.
/// Fractions beyond 0..1 wrap round a closed spline and stop at the ends of an open one.
class Spline {
public:
    struct Nearest {
        Vec3 position;
        float fraction = 0;
        float distance = 0;  ///< Metres from the point that was asked about.
    };

    Spline() = default;
    explicit Spline(std::vector<SplineKnot> knots, bool closed = false);
    /// Flows through the points.
    static Spline Through(std::span<const Vec3> points, bool closed = false);

    std::span<const SplineKnot> Knots() const { return _knots; }
    bool IsClosed() const { return _closed; }
    float Length() const { return _lengths.empty() ? 0 : _lengths.back(); }
    int SegmentCount() const;
    Bezier Segment(int index) const;

    Vec3 Position(float fraction) const;
    /// The direction of travel; zero for a spline of no length.
    Vec3 Tangent(float fraction) const;
    float FractionAt(float metres) const { return Length() > 0 ? metres / Length() : 0; }
    float FractionAtKnot(int index) const { return FractionAt(_lengths.at(size_t(index) * SamplesPerSegment)); }
    Nearest NearestTo(Vec3 point) const;

private:
    static constexpr int SamplesPerSegment = 32;

    struct Location {
        Bezier segment;
        float t = 0;
    };

    Location Locate(float fraction) const;
    Vec3 SamplePosition(size_t sample) const;

    std::vector<SplineKnot> _knots;
    std::vector<float> _lengths;  ///< Metres from the start to each sample.
    bool _closed = false;
};

}  // namespace engine
