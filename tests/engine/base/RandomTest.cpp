#include <cmath>
#include <cstring>
#include <limits>

#include <gtest/gtest.h>

#include "engine/base/Event.h"
#include "engine/base/Hash.h"
#include "engine/base/Noise.h"
#include "engine/base/Random.h"

namespace engine {
namespace {

constexpr int Draws = 4000;

TEST(Random, ASeedRepeatsItsDraws) {
    const auto shuffled = [](uint64_t seed) {
        Random::Seed(seed);
        std::string letters = "abcdefghijkl";
        Random::Shuffle(letters);
        return letters;
    };
    EXPECT_EQ(shuffled(1), shuffled(1));
    EXPECT_NE(shuffled(1), shuffled(2));
}

TEST(Random, WholeDrawsExcludeTheSecondBoundAndWeightsCount) {
    RandomGenerator random;
    std::set<int> rising, falling;
    std::array<int, 4> chosen{};
    for (int i = 0; i < Draws; ++i) {
        rising.insert(random.Range(-1, size_t(2)));
        falling.insert(random.Range(2, -1));
        ++chosen.at(random.WeightedIndex(std::array{0.0f, 1.0f, 3.0f, -2.0f}));
    }
    EXPECT_EQ(rising, std::set({-1, 0, 1}));
    EXPECT_EQ(falling, std::set({0, 1, 2}));
    EXPECT_EQ(random.Range(4, 4), 4);
    EXPECT_EQ(chosen[0] + chosen[3], 0);
    EXPECT_NEAR(chosen[1], Draws / 4, 100);
    EXPECT_EQ(random.WeightedIndex(std::array{0.0f}), -1);
}

TEST(Random, PointsFillTheirShapesEvenly) {
    RandomGenerator random;
    Vec3 sum;
    int inInnerHalf = 0;
    for (int i = 0; i < Draws; ++i) {
        const Vec3 point = random.InsideUnitSphere();
        ASSERT_LE(Length(point), 1.0001f);
        ASSERT_LE(Angle(random.InsideCone(Vector::Left, 20), Vector::Left), 20.01f);
        sum += point;
        inInnerHalf += Length(point) < 0.5f;
    }
    EXPECT_LT(Length(sum) / Draws, 0.03f);
    EXPECT_NEAR(inInnerHalf, Draws / 8, 70);
}

/// Draws a few numbers from a stream.
std::vector<uint32_t> DrawsOf(RandomGenerator& stream, int count = 4) {
    std::vector<uint32_t> draws;
    for (int i = 0; i < count; ++i) draws.push_back(stream.NextBits());
    return draws;
}

TEST(RandomStreams, AFamilysDrawsDependOnlyOnTheSeedAndItsName) {
    Random::Seed(7);
    const std::vector<uint32_t> alone = DrawsOf(Random::Stream("guests"));

    Random::Seed(7);
    DrawsOf(Random::Stream("posters"), 3);
    DrawsOf(Random::Generator(), 5);
    EXPECT_EQ(DrawsOf(Random::Stream("guests")), alone);
    EXPECT_NE(DrawsOf(Random::Stream("posters")), alone);

    Random::Seed(8);
    EXPECT_NE(DrawsOf(Random::Stream("guests")), alone);
    // A stream that has been made keeps its place, and a new seed starts it again.
    RandomGenerator& guests = Random::Stream("guests");
    Random::Seed(7);
    EXPECT_EQ(&Random::Stream("guests"), &guests);
    EXPECT_EQ(DrawsOf(guests), alone);
}

struct Drawer : Object {
    Event<> OnCalled;
};
struct OtherDrawer : Object {};

TEST(RandomStreams, WhoeverHasTheTurnDrawsFromItsOwnStream) {
    Random::Seed(3);
    Drawer first, second;
    OtherDrawer other;
    RandomGenerator& shared = Random::Generator();
    {
        const Random::Drawing turn(first);
        EXPECT_EQ(&Random::Generator(), &Random::StreamOf(first));
        EXPECT_NE(&Random::Generator(), &shared);
        // A function that nobody owns draws as its caller does.
        {
            const Random::Drawing nobody(ObjectHandle{});
            EXPECT_EQ(&Random::Generator(), &Random::StreamOf(first));
        }
        {
            const Random::Drawing nested(other);
            EXPECT_EQ(&Random::Generator(), &Random::StreamOf(other));
        }
        EXPECT_EQ(&Random::Generator(), &Random::StreamOf(first));
    }
    EXPECT_EQ(&Random::Generator(), &shared);
    // Outside a scene an object's family is its class.
    EXPECT_EQ(&Random::StreamOf(first), &Random::StreamOf(second));
    EXPECT_NE(&Random::StreamOf(first), &Random::StreamOf(other));

    // A handler draws from its own stream, whoever raises the event.
    RandomGenerator* heard = nullptr;
    first.OnCalled.Add(&other, [&] { heard = &Random::Generator(); });
    {
        const Random::Drawing turn(second);
        first.OnCalled();
    }
    EXPECT_EQ(heard, &Random::StreamOf(other));

    // One that is gone by the time it draws leaves the shared stream.
    auto doomed = std::make_unique<Drawer>();
    const Random::Drawing turn(*doomed);
    doomed.reset();
    EXPECT_EQ(&Random::Generator(), &shared);
}

TEST(Noise, IsSmoothAndUsesItsRangeEvenAlongAGridLine) {
    float lowest = 1, highest = 0;
    for (float x = -30; x < 30; x += 0.01f) {
        const float value = PerlinNoise(x, 0);
        ASSERT_NEAR(value, PerlinNoise(x + 0.01f, 0), 0.02f);
        lowest = Min(lowest, value);
        highest = Max(highest, value);
    }
    EXPECT_LT(lowest, 0.2f);
    EXPECT_GT(highest, 0.8f);
}

// The noise as it was first written, a corner at a time: the smoke's and the cameras' sway must not move by a bit
// when the sampling is made cheaper.
float CornerByCornerNoise(float x, float y) {
    constexpr float Long = 0.9238795f;
    constexpr float Short = 0.3826834f;
    static constexpr Vec2 Gradients[] = {{Long, Short},   {Short, Long},   {-Short, Long}, {-Long, Short},
                                         {-Long, -Short}, {-Short, -Long}, {Short, -Long}, {Long, -Short}};
    const auto slope = [&](uint32_t cornerX, uint32_t cornerY, Vec2 offset) {
        return Dot(Gradients[MixBits(cornerX + MixBits(cornerY)) % 8], offset);
    };
    const auto fade = [](float t) { return t * t * t * (t * (t * 6 - 15) + 10); };
    const auto cellX = uint32_t(FloorToInt(x));
    const auto cellY = uint32_t(FloorToInt(y));
    const Vec2 inCell(x - std::floor(x), y - std::floor(y));
    const auto row = [&](uint32_t up) {
        return LerpUnclamped(slope(cellX, cellY + up, inCell - Vec2(0, up)),
                             slope(cellX + 1, cellY + up, inCell - Vec2(1, up)), fade(inCell.x));
    };
    return Clamp01(0.5f + 0.76f * LerpUnclamped(row(0), row(1), fade(inCell.y)));
}

TEST(Noise, GivesTheSameBitsAsSamplingCornerByCorner) {
    const auto same = [](float x, float y) {
        const float expected = CornerByCornerNoise(x, y);
        const float actual = PerlinNoise(x, y);
        return std::memcmp(&expected, &actual, sizeof(float)) == 0;
    };
    // Both signs, cell edges and the values just either side of them, the last floats with a fraction, and the far
    // cells where the floor saturates.
    int differing = 0;
    for (float x = -41.3f; x < 41.3f; x += 0.173f)
        for (float y = -37.9f; y < 37.9f; y += 0.291f) differing += !same(x, y);
    const float edges[] = {0.0f,
                           -0.0f,
                           1.0f,
                           -1.0f,
                           std::nextafter(1.0f, 0.0f),
                           std::nextafter(-1.0f, -2.0f),
                           std::nextafter(0.0f, 1.0f),
                           std::nextafter(0.0f, -1.0f),
                           8388607.5f,
                           -8388607.5f,
                           8388608.0f,
                           16777216.0f,
                           -3.0e9f,
                           3.0e9f,
                           std::numeric_limits<float>::max(),
                           -std::numeric_limits<float>::infinity()};
    for (float x : edges)
        for (float y : edges) differing += !same(x, y);
    // The smoke's own asks: ages along a particle's life, seeds as the emitter gives them, through the lines that a
    // particle keeps from its birth.
    for (float seed = 0; seed < 100; seed += 7.3f) {
        const NoiseSeed lines = NoiseSeedOf(seed);
        for (float age = 0; age < 6; age += 1.0f / 60) {
            const Vec3 drift = NoiseVector(age * 0.8f, lines);
            differing += drift.x != CornerByCornerNoise(age * 0.8f, seed + 0.37f) * 2 - 1;
            differing += drift.y != CornerByCornerNoise(age * 0.8f + 0.31f, seed + 17.61f) * 2 - 1;
            differing += drift.z != CornerByCornerNoise(age * 0.8f + 0.67f, seed + 43.43f) * 2 - 1;
        }
    }
    EXPECT_EQ(differing, 0);
}

}  // namespace
}  // namespace engine
