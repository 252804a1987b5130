/*
 * Sorts keys once at construction, so that each evaluation can search them by halves.
 */
#include "engine/base/Gradient.h"

#include <algorithm>

namespace engine {

Gradient::Gradient(std::vector<Key> keys) : _keys(std::move(keys)) { std::ranges::stable_sort(_keys, {}, &Key::time); }

Color Gradient::Evaluate(float time) const {
    if (_keys.empty()) return Color::White;
    // The first key strictly later than `time`, so at a hard edge the later key wins and the blend
    // never spans zero time.
    const auto next = std::ranges::upper_bound(_keys, time, {}, &Key::time);
    if (next == _keys.begin()) return next->color;
    if (next == _keys.end()) return _keys.back().color;
    const Key& previous = next[-1];
    return Lerp(previous.color, next->color, InverseLerp(previous.time, next->time, time));
}

}  // namespace engine
