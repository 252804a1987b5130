/*
 * Evaluates a curve through keys by wrapping the time, finding the two keys around it by binary
 * search and blending them with their tangents. The search needs keys sorted by time, which the
 * constructor and `AddKey` maintain. `Linear` and `Smooth` differ only in the tangents they work
 * out beforehand.
 */
#include "engine/base/Curve.h"

#include <algorithm>

namespace engine {
namespace {

float Hermite(const CurveKey& from, const CurveKey& to, float time) {
    // A tangent that is not finite makes a step: the earlier value holds until the next key.
    if (!IsFinite(from.outTangent) || !IsFinite(to.inTangent)) return from.value;
    const float span = to.time - from.time;
    const float t = (time - from.time) / span;
    const float rest = 1 - t;
    // Tangents are slopes per unit of time, hence the factor `span`. Their term vanishes at both
    // ends, so the curve meets its keys exactly. From 0 to 1 over one second with both slopes 1, t
    // = 0.25 gives 0.15625 + 0.09375 = 0.25, a straight line.
    return SmoothStep(from.value, to.value, t) + span * t * rest * (from.outTangent * rest - to.inTangent * t);
}

}  // namespace

Curve::Curve(std::vector<Key> keys, CurveWrap wrap) : _keys(std::move(keys)), _wrap(wrap) {
    // Stable, so keys at the same time keep their given order and form a jump to the last of them.
    std::ranges::stable_sort(_keys, {}, &Key::time);
}

Curve Curve::Constant(float value) { return {Key{0, value}}; }

Curve Curve::Linear(float startTime, float startValue, float endTime, float endValue) {
    return Linear({{startTime, startValue}, {endTime, endValue}});
}

Curve Curve::EaseInOut(float startTime, float startValue, float endTime, float endValue) {
    return {Key{startTime, startValue}, Key{endTime, endValue}};
}

Curve Curve::Linear(std::vector<Key> keys) {
    Curve curve(std::move(keys));
    for (size_t i = 0; i + 1 < curve._keys.size(); ++i) {
        // Both ends of a segment get its slope. The first key's incoming and the last key's
        // outgoing tangent stay as given.
        curve._keys[i].outTangent = curve._keys[i + 1].inTangent = curve.SlopeAfter(i);
    }
    return curve;
}

Curve Curve::Smooth(std::vector<Key> keys) {
    Curve curve = Linear(std::move(keys));
    for (size_t i = 1; i + 1 < curve._keys.size(); ++i) {
        // The harmonic mean of the two slopes is never steep enough to swing past a neighbour.
        Key& key = curve._keys[i];
        const float product = key.inTangent * key.outTangent;
        // Slopes of 1 and 3 give 1.5. Where they differ in sign, or one is flat, the tangent is 0
        // and a peak stays at its key.
        key.inTangent = key.outTangent = product > 0 ? 2 * product / (key.inTangent + key.outTangent) : 0;
    }
    return curve;
}

float Curve::Evaluate(float time) const {
    if (_keys.empty()) return 0;
    time = WrapTime(time);
    // Finds the first key later than the time, so the two keys passed to `Hermite` never share a
    // time and its span is above zero. Before the first key and after the last, the end values
    // hold.
    const auto next = std::ranges::upper_bound(_keys, time, {}, &Key::time);
    if (next == _keys.begin()) return next->value;
    if (next == _keys.end()) return _keys.back().value;
    return Hermite(next[-1], *next, time);
}

// Goes in after keys of the same time, as the constructor would order it. Neighbouring tangents
// are not worked out again.
void Curve::AddKey(Key key) { _keys.insert(std::ranges::upper_bound(_keys, key.time, {}, &Key::time), key); }

float Curve::WrapTime(float time) const {
    switch (_wrap) {
        // With keys from 0 to 2, time 2.5 becomes 0.5 when looping and 1.5 when going back and
        // forth.
        case CurveWrap::Loop: return StartTime() + Repeat(time - StartTime(), EndTime() - StartTime());
        case CurveWrap::PingPong: return StartTime() + PingPong(time - StartTime(), EndTime() - StartTime());
        default: return time;
    }
}

float Curve::SlopeAfter(size_t index) const {
    const float span = _keys[index + 1].time - _keys[index].time;
    // Two keys at the same time count as flat, which avoids dividing by zero. The index must have
    // a key after it.
    return span > 0 ? (_keys[index + 1].value - _keys[index].value) / span : 0;
}

}  // namespace engine
