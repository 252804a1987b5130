#include "engine/base/Random.h"

#include <bit>
#include <memory_resource>
#include <unordered_map>

#include "engine/base/TypeName.h"

namespace engine {
namespace {

/// A float holds this many evenly spaced values in 0..1.
constexpr float FloatSteps = 1 << 24;

}  // namespace

void RandomGenerator::Seed(uint64_t seed) {
    _state = 0;
    NextBits();
    _state += seed;
    NextBits();
}

uint32_t RandomGenerator::NextBits() {
    const uint64_t state = std::exchange(_state, _state * 6364136223846793005u + 1442695040888963407u);
    return std::rotr(uint32_t((state >> 18 ^ state) >> 27), int(state >> 59));
}

float RandomGenerator::Value() { return float(NextBits() >> 8) / (FloatSteps - 1); }

int RandomGenerator::IntegerRange(int min, int max) {
    const int64_t span = int64_t(max) - min;
    const auto offset = int64_t(uint64_t(Abs(span)) * NextBits() >> 32);
    return int(span < 0 ? min - offset : min + offset);
}

// Draws that share an expression stand in braces, which fix their order.
Vec3 RandomGenerator::Range(Vec3 min, Vec3 max) { return min + (max - min) * Vec3{Value(), Value(), Value()}; }

bool RandomGenerator::Chance(float probability) { return float(NextBits() >> 8) < probability * FloatSteps; }

Vec2 RandomGenerator::OnUnitCircle() { return Rotated({1, 0}, Range(0.0f, 360.0f)); }

Vec2 RandomGenerator::InsideUnitCircle() {
    const float radius = std::sqrt(Value());
    return OnUnitCircle() * radius;
}

Vec3 RandomGenerator::OnUnitSphere() { return InsideCone(Vector::Forward, 180); }

Vec3 RandomGenerator::InsideUnitSphere() {
    const float radius = std::cbrt(Value());
    return OnUnitSphere() * radius;
}

Vec3 RandomGenerator::InsideCone(Vec3 axis, float halfAngleDegrees) {
    const float along = Range(std::cos(halfAngleDegrees * DegToRad), 1.0f);
    const Vec2 across = OnUnitCircle() * std::sqrt(Max(0, 1 - along * along));
    return FromToRotation(Vector::Forward, axis) * Vec3(across, along);
}

Quat RandomGenerator::Rotation() {
    const float share = Value();
    const Vec2 first = OnUnitCircle() * std::sqrt(share);
    const Vec2 second = OnUnitCircle() * std::sqrt(1 - share);
    return QuatXyzw(first.x, first.y, second.x, second.y);
}

int RandomGenerator::WeightedIndex(std::span<const float> weights) {
    float total = 0;
    for (const float weight : weights) total += Max(weight, 0);
    float remaining = Value() * total;
    int chosen = -1;
    for (size_t i = 0; i < weights.size() && remaining >= 0; ++i) {
        if (!(weights[i] > 0)) continue;
        chosen = int(i);
        remaining -= weights[i];
    }
    return chosen;
}

namespace {

/// Scrambles a number, so that neighbouring seeds and keys start streams far apart.
constexpr uint64_t Scrambled(uint64_t bits) {
    bits = (bits ^ bits >> 30) * 0xBF58476D1CE4E5B9u;
    bits = (bits ^ bits >> 27) * 0x94D049BB133111EBu;
    return bits ^ bits >> 31;
}

uint64_t StreamSeed(uint64_t seed, uint64_t key) { return Scrambled(Scrambled(seed) ^ key); }

void ClassFamily(const Object& drawer, std::string& family) { family += FullTypeName(typeid(drawer)); }

/// Every object that draws, registers an update or is asked about gets a stream and an entry the first time, and
/// guests, props and effects are met for the first time all evening long. So the nodes come from pools that keep
/// what a new evening gives back, and the tables have room for a club's worth from the start.
constexpr size_t RoomForFamilies = 1 << 14;

struct Streams {
    Streams() {
        families.reserve(RoomForFamilies);
        known.reserve(RoomForFamilies);
        name.reserve(512);
    }

    std::pmr::unsynchronized_pool_resource nodes;
    uint64_t seed = 0;
    RandomGenerator shared;
    /// Nodes, so that a stream stays where it is as others are made.
    std::pmr::unordered_map<uint64_t, RandomGenerator> families{&nodes};
    Random::FamilyFinder familyOf = ClassFamily;
    /// The objects of this scene that have drawn or been asked about, by instance id, which is never used twice.
    struct Known {
        uint64_t family;
        RandomGenerator* stream;
    };
    std::pmr::unordered_map<int32_t, Known> known{&nodes};
    std::string name;  ///< The family being named.
};

Streams& AllStreams() {
    static Streams streams;
    return streams;
}

thread_local ObjectHandle drawer;

// Fixed, so that the same evening plays the same with any build.
uint64_t FamilyKey(std::string_view family) {
    uint64_t key = 0xCBF29CE484222325u;
    for (const char byte : family) key = (key ^ uint8_t(byte)) * 0x100000001B3u;
    return key;
}

RandomGenerator& StreamByKey(uint64_t key) {
    Streams& streams = AllStreams();
    const auto [found, made] = streams.families.try_emplace(key);
    if (made) found->second.Seed(StreamSeed(streams.seed, key));
    return found->second;
}

const Streams::Known& Know(const Object& drawer) {
    Streams& streams = AllStreams();
    const auto [found, made] = streams.known.try_emplace(drawer.InstanceId());
    if (made) {
        streams.name.clear();
        streams.familyOf(drawer, streams.name);
        const uint64_t family = FamilyKey(streams.name);
        found->second = {family, &StreamByKey(family)};
    }
    return found->second;
}

}  // namespace

RandomGenerator& Random::Generator() {
    const Object* object = drawer.Get();
    return object ? *Know(*object).stream : AllStreams().shared;
}

RandomGenerator& Random::Stream(std::string_view family) { return StreamByKey(FamilyKey(family)); }

RandomGenerator& Random::StreamOf(const Object& drawer) { return *Know(drawer).stream; }

uint64_t Random::FamilyKeyOf(const Object& drawer) { return Know(drawer).family; }

void Random::ForgetDrawers() { AllStreams().known.clear(); }

size_t Random::KnownDrawers() { return AllStreams().known.size(); }

void Random::Seed(uint64_t seed) {
    Streams& streams = AllStreams();
    streams.seed = seed;
    streams.shared.Seed(seed);
    for (auto& [key, stream] : streams.families) stream.Seed(StreamSeed(seed, key));
    streams.known.clear();
}

void Random::SetFamilyFinder(FamilyFinder finder) { AllStreams().familyOf = finder ? finder : ClassFamily; }

Random::Drawing::Drawing(ObjectHandle next) : _previous(drawer) {
    if (next.id != 0) drawer = next;
}

Random::Drawing::~Drawing() { drawer = _previous; }

}  // namespace engine
