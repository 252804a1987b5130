#pragma once

#include <algorithm>
#include <ranges>
#include <vector>

#include "engine/base/EnumNames.h"
#include "engine/base/Geometry.h"
#include "engine/base/Random.h"
#include "game/core/Game.h"

// Every draw comes from the game's one generator, so that a seed repeats a run.
namespace fernwick::Utilities {

/// One of the items, as `Random::Pick` draws it, or a default value and the index -1 when there are none.
template <std::ranges::forward_range Items>
std::ranges::range_value_t<Items> Random(const Items& items, int* index = nullptr) {
    const auto count = std::ranges::distance(items);
    auto positions = std::views::iota(0, static_cast<int>(count));
    const int drawn = count == 0 ? -1 : Random::Pick(positions);
    if (index) *index = drawn;
    if (drawn < 0) return {};
    return *std::ranges::next(std::ranges::begin(items), drawn);
}

template <class Enum>
Enum GetRandomEnum() {
    return static_cast<Enum>(Random(EnumEntries<Enum>()).value);
}

/// Chances are percentages laid end to end. A roll of 0 to 99 that falls on a boundary, or beyond the last one,
/// picks among all the items evenly.
template <std::ranges::forward_range Items, class Chance>
std::ranges::range_value_t<Items> RandomByChance(const Items& items, Chance chanceProvider) {
    const float roll = static_cast<float>(Random::Range(0, 100));
    float start = 0;
    for (const auto& item : items) {
        const float end = start + std::invoke(chanceProvider, item);
        if (start < roll && roll < end) return item;
        start = end;
    }
    return Random(items);
}

template <class Items>
void Shuffle(Items& items) {
    Random::Shuffle(items);
}

/// A shuffled copy.
template <std::ranges::range Items>
auto ShuffleIterator(const Items& items, RandomGenerator& generator) {
    std::vector<std::ranges::range_value_t<Items>> shuffled(std::ranges::begin(items), std::ranges::end(items));
    generator.Shuffle(shuffled);
    return shuffled;
}

template <std::ranges::range Items>
auto ShuffleIt(const Items& items) {
    return ShuffleIterator(items, Random::Generator());
}

/// Up to `count` different items, in random order.
template <std::ranges::range Items>
auto RandomUnique(const Items& items, int count, RandomGenerator& generator = Random::Generator()) {
    auto picked = ShuffleIterator(items, generator);
    picked.erase(picked.begin() + std::clamp(count, 0, static_cast<int>(picked.size())), picked.end());
    return picked;
}

template <std::ranges::range Items>
auto RandomUniqueList(const Items& items, int count) {
    return RandomUnique(items, count);
}

template <std::ranges::range Items>
auto GetRandomElements(const Items& items, int count) {
    return RandomUnique(items, count);
}

/// `n` as up to `k` parts above zero that differ by at most one, in random order.
std::vector<int> SplitNumber(int n, int k);

/// From x to y, both included.
inline float RandomBetween(Vec2 range) { return Random::Range(range); }
/// From x up to y, which never comes.
inline int RandomBetween(Vec2i range) { return Random::Range(range.x, range.y); }
/// From x to y with their fractions cut off, both included.
inline int RandomBetweenInt(Vec2 range) { return Random::Range(int(range.x), int(range.y) + 1); }
inline Vec3 RandomPoint(const Bounds& box) { return Random::Range(box.Min(), box.Max()); }

/// These two favour the diagonals. For an even spread see `Random::OnUnitSphere` and `Random::OnUnitCircle`.
Vec3 RandomVector(float magnitude);
Vec2 RandomPointOnUnitCircle();

}  // namespace fernwick::Utilities
