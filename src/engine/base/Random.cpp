#include "engine/base/Random.h"

#include <bit>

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

RandomGenerator& Random::Generator() {
    static RandomGenerator generator;
    return generator;
}

}  // namespace engine
