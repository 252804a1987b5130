#pragma once

#include <initializer_list>
#include <span>
#include <vector>

#include "engine/base/Math.h"

namespace engine {

struct CurveKey {
    float time = 0;
    float value = 0;
    float inTangent = 0;   ///< Slope on arrival. An infinite slope holds the earlier value, making a step.
    float outTangent = 0;  ///< Slope on leaving.

    bool operator==(const CurveKey&) const = default;
};

/// What a curve does before its first key and after its last.
enum class CurveWrap { Clamp, Loop, PingPong };

/// A value over time, as cubic Hermite pieces between keys. Without keys it is 0 everywhere.
class Curve {
public:
    using Key = CurveKey;

    Curve() = default;
    /// The keys may come in any order.
    explicit Curve(std::vector<Key> keys, CurveWrap wrap = CurveWrap::Clamp);
    Curve(std::initializer_list<Key> keys) : Curve(std::vector<Key>(keys)) {}

    static Curve Constant(float value);
    static Curve Linear(float startTime, float startValue, float endTime, float endValue);
    static Curve EaseInOut(float startTime, float startValue, float endTime, float endValue);
    /// Straight lines between the keys; their own tangents are ignored.
    static Curve Linear(std::vector<Key> keys);
    /// Flows through the keys without overshooting any; their own tangents are ignored.
    static Curve Smooth(std::vector<Key> keys);

    float Evaluate(float time) const;

    void AddKey(Key key);
    std::span<const Key> Keys() const { return _keys; }
    bool IsEmpty() const { return _keys.empty(); }
    float StartTime() const { return _keys.empty() ? 0 : _keys.front().time; }
    float EndTime() const { return _keys.empty() ? 0 : _keys.back().time; }

    CurveWrap Wrap() const { return _wrap; }
    void SetWrap(CurveWrap wrap) { _wrap = wrap; }

    bool operator==(const Curve&) const = default;

private:
    float WrapTime(float time) const;
    /// Of the straight line from a key to the next.
    float SlopeAfter(size_t index) const;

    std::vector<Key> _keys;
    CurveWrap _wrap = CurveWrap::Clamp;
};

}  // namespace engine
