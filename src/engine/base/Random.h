#pragma once

#include <concepts>
#include <cstdint>
#include <iterator>
#include <span>
#include <stdexcept>
#include <utility>

#include "engine/base/Math.h"

namespace engine {

/// A small generator (PCG32) that gives the same draws for the same seed with any compiler and library.
class RandomGenerator {
public:
    explicit RandomGenerator(uint64_t seed = 0) { Seed(seed); }

    void Seed(uint64_t seed);
    uint32_t NextBits();

    /// In 0..1, both ends included.
    float Value();
    /// Whole numbers exclude the top, and give `min` when the two are equal.
    template <std::integral A, std::integral B>
    int Range(A min, B max) {
        return IntegerRange(int(min), int(max));
    }
    /// Both ends included.
    float Range(float min, float max) { return LerpUnclamped(min, max, Value()); }
    /// Between x and y.
    float Range(Vec2 range) { return Range(range.x, range.y); }
    /// Anywhere in the box between the two corners.
    Vec3 Range(Vec3 min, Vec3 max);

    /// Never true for 0, always true for 1.
    bool Chance(float probability);
    /// -1 or 1.
    float Sign() { return NextBits() & 1 ? 1.0f : -1.0f; }

    Vec2 OnUnitCircle();
    Vec2 InsideUnitCircle();
    Vec3 OnUnitSphere();
    Vec3 InsideUnitSphere();
    /// A unit vector at most this far from the axis, spread evenly.
    Vec3 InsideCone(Vec3 axis, float halfAngleDegrees);
    /// Every orientation is equally likely.
    Quat Rotation();

    /// An index drawn in proportion to its weight, or -1 when no weight is positive.
    int WeightedIndex(std::span<const float> weights);

    /// Throws when there is nothing to pick from.
    template <class Items>
    decltype(auto) Pick(Items& items) {
        if (std::empty(items)) throw std::out_of_range("Cannot pick from an empty list");
        return std::begin(items)[Range(0, std::size(items))];
    }

    template <class Items>
    void Shuffle(Items&& items) {
        using std::swap;
        for (int i = int(std::size(items)) - 1; i > 0; --i) swap(items[i], items[Range(0, i + 1)]);
    }

private:
    int IntegerRange(int min, int max);

    uint64_t _state = 0;
};

/// The generator that the whole game shares. Main thread only: a job takes a RandomGenerator of its own.
namespace Random {

RandomGenerator& Generator();

inline void Seed(uint64_t seed) { Generator().Seed(seed); }
inline float Value() { return Generator().Value(); }
template <std::integral A, std::integral B>
int Range(A min, B max) {
    return Generator().Range(min, max);
}
inline float Range(float min, float max) { return Generator().Range(min, max); }
inline float Range(Vec2 range) { return Generator().Range(range); }
inline Vec3 Range(Vec3 min, Vec3 max) { return Generator().Range(min, max); }
inline bool Chance(float probability) { return Generator().Chance(probability); }
inline float Sign() { return Generator().Sign(); }
inline Vec2 OnUnitCircle() { return Generator().OnUnitCircle(); }
inline Vec2 InsideUnitCircle() { return Generator().InsideUnitCircle(); }
inline Vec3 OnUnitSphere() { return Generator().OnUnitSphere(); }
inline Vec3 InsideUnitSphere() { return Generator().InsideUnitSphere(); }
inline Vec3 InsideCone(Vec3 axis, float halfAngleDegrees) { return Generator().InsideCone(axis, halfAngleDegrees); }
inline Quat Rotation() { return Generator().Rotation(); }
inline int WeightedIndex(std::span<const float> weights) { return Generator().WeightedIndex(weights); }
template <class Items>
decltype(auto) Pick(Items& items) {
    return Generator().Pick(items);
}
template <class Items>
void Shuffle(Items&& items) {
    Generator().Shuffle(items);
}

}  // namespace Random
}  // namespace engine
