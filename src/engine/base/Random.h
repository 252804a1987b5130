#pragma once

#include <concepts>
#include <cstdint>
#include <iterator>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "engine/base/Math.h"
#include "engine/base/Object.h"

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

/// The game's draws. They come in streams: each family of behaviour draws from a stream of its own, which starts
/// from the evening's seed and the family's name, so that what one family draws never moves what another draws. A
/// prop that rolls a die as the club opens leaves every guest's evening as it was, and so does a guest who sits
/// longer, for what the others draw.
///
/// The frame loop says whose turn it is (`Drawing`) while it runs an object's hooks, steps, update callbacks, routines,
/// tweens, event handlers and contact handlers, and `Generator()` is then that object's stream. A component's family
/// is its class on its object, named by the object's path in the scene: "fernwick::ActorKorral at Guests/Kev" draws
/// the same whatever else the club holds, and whatever order things were made in. Components of one class on
/// siblings of one name share a stream. A scene object's own family is its path; any other object's, its class.
/// Whatever is drawn while nobody has the turn comes from the shared stream, which the seed starts as it is.
///
/// Main thread only: a job takes a RandomGenerator of its own.
namespace Random {

/// The stream of whoever is drawing now, or the shared stream.
RandomGenerator& Generator();
/// The evening's stream of a family, made from the seed on first use. It never moves.
RandomGenerator& Stream(std::string_view family);
/// The stream that `drawer` draws from in its turn, for a part that others call, such as a guest's state.
RandomGenerator& StreamOf(const Object& drawer);
/// Starts a new evening: the shared stream and those of every family begin again from `seed`.
void Seed(uint64_t seed);

/// The number that stands for an object's family, which stays put as other things are added to the scene or made in
/// another order. The update service takes its turns by it, for the same reason. Known once asked, for the evening.
uint64_t FamilyKeyOf(const Object& drawer);
/// Forgets every object that has drawn or been asked about, as a scene is replaced: its objects are gone, their ids are
/// never given again, and one that stays is known again, as the same family, when it next draws.
void ForgetDrawers();
/// How many objects are known now.
size_t KnownDrawers();

/// Names the family of an object, appending the name to `family`, which comes empty. The scene names its objects'
/// families by their places in it; until it does, an object's family is its class. Objects met for the first time in
/// the middle of an evening are named into the same string every time, so that naming them takes no new memory.
using FamilyFinder = void (*)(const Object& drawer, std::string& family);
void SetFamilyFinder(FamilyFinder finder);

/// Until it ends, draws come from `drawer`'s stream. An empty handle, such as a function's that nobody owns, leaves
/// the turn to whoever had it; a drawer that is destroyed meanwhile leaves the shared stream. Never keep one across
/// a routine's wait.
class Drawing {
public:
    explicit Drawing(const Object& drawer) : Drawing(drawer.Handle()) {}
    explicit Drawing(ObjectHandle drawer);
    ~Drawing();
    Drawing(const Drawing&) = delete;
    Drawing& operator=(const Drawing&) = delete;

private:
    ObjectHandle _previous;
};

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
