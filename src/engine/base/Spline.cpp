/*
 * Joins knots with cubic Bezier segments and addresses the curve by the fraction of its length.
 * The constructor samples each segment and adds up the chords in `_lengths`; `Locate` searches
 * that table to turn a fraction into a segment and its `t`, which `Position` and `Tangent` then
 * evaluate. Lengths are therefore sums of chords, not exact arc lengths.
 */
#include "engine/base/Spline.h"

#include <algorithm>

#include "engine/base/Geometry.h"

namespace engine {

Vec3 Bezier::Position(float t) const {
    const float rest = 1 - t;
    return start * (rest * rest * rest) + (startControl * rest + endControl * t) * (3 * rest * t) + end * (t * t * t);
}

Vec3 Bezier::Derivative(float t) const {
    const float rest = 1 - t;
    return (startControl - start) * (3 * rest * rest) + (endControl - startControl) * (6 * rest * t) +
           (end - endControl) * (3 * t * t);
}

Spline::Spline(std::vector<SplineKnot> knots, bool closed) : _knots(std::move(knots)), _lengths{0}, _closed(closed) {
    for (size_t sample = 1; sample <= size_t(SegmentCount()) * SamplesPerSegment; ++sample) {
        _lengths.push_back(_lengths.back() + Distance(SamplePosition(sample - 1), SamplePosition(sample)));
    }
}

Spline Spline::Through(std::span<const Vec3> points, bool closed) {
    const int count = int(points.size());
    // An open spline repeats its end points, so the handles that point outwards there get zero
    // length.
    const auto point = [&](int index) { return points[closed ? WrapIndex(index, count) : Clamp(index, 0, count - 1)]; };
    std::vector<SplineKnot> knots;
    for (int i = 0; i < count; ++i) {
        // Each handle is sized by its own segment, so that unevenly spaced points make no loops.
        const Vec3 heading = Normalized(Direction(point(i - 1), point(i)) + Direction(point(i), point(i + 1))) / 3.0f;
        // Handles are offsets from the knot, a third of the distance to the neighbour on their
        // side. On a straight run with neighbours 3 and 6 away, they are 1 back and 2 ahead.
        knots.push_back(
            {point(i), -heading * Distance(point(i - 1), point(i)), heading * Distance(point(i), point(i + 1))});
    }
    return Spline(std::move(knots), closed);
}

int Spline::SegmentCount() const { return _knots.size() < 2 ? 0 : int(_knots.size()) - (_closed ? 0 : 1); }

Bezier Spline::Segment(int index) const {
    const SplineKnot& from = _knots.at(index);
    // The remainder matters for a closed spline, whose last segment leads back to the first knot.
    const SplineKnot& to = _knots[(index + 1) % _knots.size()];
    return {from.position, from.position + from.tangentOut, to.position + to.tangentIn, to.position};
}

Vec3 Spline::Position(float fraction) const {
    if (SegmentCount() == 0) return _knots.empty() ? Vector::Zero : _knots.front().position;
    const auto [segment, t] = Locate(fraction);
    return segment.Position(t);
}

Vec3 Spline::Tangent(float fraction) const {
    if (SegmentCount() == 0) return Vector::Zero;
    const auto [segment, t] = Locate(fraction);
    // A knot without handles has no derivative of its own.
    return Normalized(segment.Derivative(Clamp(t, 1e-3f, 1 - 1e-3f)));
}

Spline::Nearest Spline::NearestTo(Vec3 point) const {
    float bestMetres = 0;
    float bestDistance = Infinity;
    Vec3 start = Position(0);
    for (size_t sample = 1; sample < _lengths.size(); ++sample) {
        const Vec3 end = SamplePosition(sample);
        const Vec3 candidate = ClosestPointOnSegment(point, start, end);
        if (const float distance = DistanceSquared(point, candidate); distance < bestDistance) {
            bestDistance = distance;
            bestMetres = _lengths[sample - 1] + Distance(start, candidate);
        }
        start = end;
    }
    const float fraction = Clamp01(FractionAt(bestMetres));
    // The search measures against chords, so the point is taken again from the curve itself.
    const Vec3 position = Position(fraction);
    return {position, fraction, Distance(point, position)};
}

Spline::Location Spline::Locate(float fraction) const {
    const float metres = (_closed ? Repeat(fraction, 1) : Clamp01(fraction)) * Length();
    // Needs at least one segment, which callers check first. Leaving out both ends of the table
    // keeps `after[-1]` and `*after` valid: with lengths 0, 1, 3, 6 and 6 metres, `after` stays on
    // the last entry and `sample` is 2.
    const auto after = std::upper_bound(_lengths.begin() + 1, _lengths.end() - 1, metres);
    const int sample = int(after - _lengths.begin()) - 1;
    const float step = float(sample % SamplesPerSegment) + InverseLerp(after[-1], *after, metres);
    return {Segment(sample / SamplesPerSegment), step / SamplesPerSegment};
}

Vec3 Spline::SamplePosition(size_t sample) const {
    // The very last sample has no segment of its own, so it is the last one's end: with two
    // segments it gives segment 1 at t = 1.
    const int segment = Min(int(sample) / SamplesPerSegment, SegmentCount() - 1);
    return Segment(segment).Position(float(sample) / SamplesPerSegment - float(segment));
}

}  // namespace engine
