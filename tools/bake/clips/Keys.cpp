/*
 * Turns a list of timed poses into one curve for each control and reads the curves at a given
 * time. The constructor builds the points and slopes once and Sample only reads them, so times may
 * be asked for in any order. Sample then lifts the feet on their way, working from the keys
 * themselves and not from the curves.
 */
#include "bake/clips/Keys.h"

namespace bake::clips {
namespace {

constexpr float ShortestStep = 0.025f;
/// About how far a foot stands from the middle of the body.
constexpr float OrbitRadius = 0.14f;

float Eased(Arrival arrival, float t) {
    const float left = 1 - t;
    switch (arrival) {
        case Arrival::Stop: return SmoothStep(0, 1, t);
        case Arrival::Fall: return t * t;
        case Arrival::Snap: return 1 - left * left * left;
        // Starts at 1 - 2.7 + 1.7 = 0 and passes the key on the way: at t = 0.5 it is 1 - 0.3375 +
        // 0.425 = 1.0875.
        case Arrival::Back: return 1 - 2.7f * left * left * left + 1.7f * left * left;
        case Arrival::Elastic: return 1 - left * left * left * std::cos(2.25f * TwoPi * t);
        case Arrival::Bounce: return 1 - left * Abs(std::cos(2.5f * Pi * t * t));
        case Arrival::Step: return 0;
        default: return t;
    }
}

}  // namespace

KeyTrack::KeyTrack(std::vector<Key> keys, bool loop) : _keys(std::move(keys)) {
    for (const Key& key : _keys) {
        for (const auto& [control, value] : key.pose) _curves[control];
    }
    for (auto& [control, points] : _curves) {
        // A control with a rest value gets a point at every key, one without only at the keys that
        // name it.
        const bool hasRest = RestValue(control).has_value();
        for (const Key& key : _keys) {
            if (hasRest || key.pose.contains(control)) {
                points.push_back({key.time, ValueOf(key.pose, control), key.arrival});
            }
        }
        SetSlopes(points, loop);
    }
}

void KeyTrack::SetSlopes(std::span<Point> points, bool loop) {
    const auto slopeAfter = [&](size_t i) {
        return (points[i + 1].value - points[i].value) / (points[i + 1].time - points[i].time);
    };
    // The harmonic mean is never steep enough to swing past a neighbour, so held keys hold dead still.
    const auto between = [](float in, float out) { return in * out > 0 ? 2 * in * out / (in + out) : 0; };
    for (size_t i = 1; i + 1 < points.size(); ++i) points[i].slope = between(slopeAfter(i - 1), slopeAfter(i));
    if (loop && points.size() > 1) {
        // Both ends of a loop are the same moment, so they share one slope, taken across the seam.
        // Without a loop they keep a slope of 0.
        points.front().slope = points.back().slope = between(slopeAfter(points.size() - 2), slopeAfter(0));
    }
}

float KeyTrack::Evaluate(std::span<const Point> points, float time) {
    // The point found is strictly later than `time` and the one before it is not, so `span` is
    // above 0 even where points share a time.
    const auto next = std::ranges::upper_bound(points, time, {}, &Point::time);
    if (next == points.begin()) return next->value;
    if (next == points.end()) return points.back().value;

    const Point& from = next[-1];
    const float span = next->time - from.time;
    const float t = (time - from.time) / span;
    if (next->arrival != Arrival::Flow) return LerpUnclamped(from.value, next->value, Eased(next->arrival, t));
    return SmoothStep(from.value, next->value, t) + span * t * (1 - t) * (from.slope * (1 - t) - next->slope * t);
}

float KeyTrack::StepHeight(Side side, float time) const {
    const auto next = std::ranges::upper_bound(_keys, time, {}, &Key::time);
    if (next == _keys.begin() || next == _keys.end()) return 0;

    const std::string leg = LegOf(side);
    const Key& from = next[-1];
    const Vec3 start = VectorOf(from.pose, leg);
    const Vec3 end = VectorOf(next->pose, leg);
    const float swept = Abs(ValueOf(next->pose, leg + ".orbit") - ValueOf(from.pose, leg + ".orbit"));
    // Turning on the spot moves a foot too: an orbit of 90 degrees adds 1.57 * 0.14 = 0.22.
    const float distance = FlatDistance(start, end) + swept * DegToRad * OrbitRadius;
    if (distance < ShortestStep || Max(start.y, end.y) > 0 || ValueOf(next->pose, leg + ".slide") > 0) return 0;
    // A distance of 0.2 lifts the foot by 0.02 + 0.034 = 0.054 halfway, and the sine brings it to
    // 0 at both keys.
    return Min(0.02f + 0.17f * distance, 0.09f) * std::sin(Pi * InverseLerp(from.time, next->time, time));
}

Controls KeyTrack::Sample(float time) const {
    Controls pose;
    for (const auto& [control, points] : _curves) pose.emplace_hint(pose.end(), control, Evaluate(points, time));
    for (const Side side : BothSides) AddTo(pose, LegOf(side) + ".y", StepHeight(side, time));
    return pose;
}

}  // namespace bake::clips
