#pragma once

#include <initializer_list>
#include <span>
#include <vector>

#include "engine/base/Color.h"

namespace engine {

struct GradientKey {
    float time = 0;
    Color color;

    bool operator==(const GradientKey&) const = default;
};

/// A colour over time, usually 0..1, blended between keys and held beyond them. Without keys it is white.
class Gradient {
public:
    using Key = GradientKey;

    Gradient() = default;
    /// The keys may come in any order; two at one time make a hard edge.
    explicit Gradient(std::vector<Key> keys);
    Gradient(std::initializer_list<Key> keys) : Gradient(std::vector<Key>(keys)) {}

    static Gradient Constant(Color color) { return {Key{0, color}}; }
    static Gradient Between(Color from, Color to) { return {Key{0, from}, Key{1, to}}; }

    Color Evaluate(float time) const;

    std::span<const Key> Keys() const { return _keys; }
    bool IsEmpty() const { return _keys.empty(); }

    bool operator==(const Gradient&) const = default;

private:
    std::vector<Key> _keys;
};

}  // namespace engine
