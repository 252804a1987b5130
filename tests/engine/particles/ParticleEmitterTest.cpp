#include <gtest/gtest.h>

#include "engine/particles/ParticleEmitter.h"

namespace engine {
namespace {

struct ParticleEmitterTest : testing::Test {
    void Run(float seconds, float step = 1 / 64.0f) {
        for (int i = RoundToInt(seconds / step); i > 0; --i) emitter.Step(step, context);
    }
    int Count() const { return int(emitter.Particles().size()); }

    ParticleSettings settings{.lifetime = 100};
    ParticleEmitter emitter{settings};
    EmitterContext context;
};

TEST_F(ParticleEmitterTest, CountsDoNotDependOnTheFrameRate) {
    settings.delay = 0.25f;
    settings.rate = 40;
    settings.bursts = {{.count = 7}, {.count = 3, .time = 0.5f, .cycles = 10, .interval = 0.2f}};
    for (const bool loop : {false, true}) {
        for (const float step : {1 / 128.0f, 1 / 16.0f, 0.75f, 2.25f}) {
            settings.loop = loop;
            emitter.Clear();
            emitter.Restart();
            Run(2.25f, step);
            EXPECT_EQ(Count(), (40 + 7 + 9) * (loop ? 2 : 1)) << step;
            EXPECT_EQ(emitter.IsEmitting(), loop);
        }
    }
}

TEST_F(ParticleEmitterTest, TheMaximumIsLiveAndOwesNothingAfterwards) {
    settings.loop = true;
    settings.rate = 64;
    settings.maxParticles = 5;
    emitter.Restart();
    Run(1);
    EXPECT_EQ(Count(), 5);
    settings.maxParticles = 100;
    Run(0.25f);
    EXPECT_EQ(Count(), 21);
}

TEST_F(ParticleEmitterTest, AJetFollowsTheTextbookArcWithEvenSpacing) {
    settings.rate = 256;
    settings.maxParticles = 1000;
    settings.angle = 0;
    settings.speed = 4;
    settings.gravity = 1;
    for (const ParticleSpace space : {ParticleSpace::World, ParticleSpace::Local}) {
        settings.space = space;
        context.localToWorld = Trs({1, 2, 3}, Euler(0, 90, 40));
        const Mat4 toWorld = space == ParticleSpace::Local ? context.localToWorld : Mat4();
        emitter.Clear();
        emitter.Restart();
        Run(1, 1 / 16.0f);
        ASSERT_EQ(Count(), 256);
        for (int i = 0; i < Count(); ++i) {
            const float age = (255 - i) / 256.0f;
            const Vec3 expected(1 + 4 * age, 2 - 9.81f / 2 * age * age, 3);
            ASSERT_LT(Distance(TransformPoint(toWorld, emitter.Particles()[i].position), expected), 1e-3f) << i;
        }
    }
}

// A wall two metres ahead, found by the system's one ray: a jet at it spreads over it, one beside or behind it does not
// notice it.
TEST_F(ParticleEmitterTest, AJetMeetsTheDiscAheadAndFansOutOverItButPassesBesideOrBehindIt) {
    settings.loop = true;
    settings.rate = 64;
    settings.angle = 0;
    settings.speed = 4;
    settings.bounce = 0;
    settings.friction = 0;
    settings.spread = 0.5f;
    // The disc faces the emitter, which looks along +X, from two metres on.
    context.obstacle = EmitterObstacle{{2, 1, 0}, {-1, 0, 0}, 0.5f};
    struct Case {
        Vec3 from;
        float yaw;
        bool meets;
    };
    const Case cases[] = {{{0, 1, 0}, 90, true}, {{0, 1, 0.8f}, 90, false}, {{4, 1, 0}, -90, false}};
    for (const ParticleSpace space : {ParticleSpace::World, ParticleSpace::Local}) {
        for (const Case& test : cases) {
            SCOPED_TRACE(testing::Message() << int(space) << " from " << test.from.x << ", " << test.from.z);
            settings.space = space;
            context.localToWorld = Trs(test.from, Euler(0, test.yaw, 0));
            const Mat4 toWorld = space == ParticleSpace::Local ? context.localToWorld : Mat4();
            emitter.Clear();
            emitter.Restart();
            Run(1);
            ASSERT_EQ(Count(), 64);

            float nearest = Infinity, farthest = -Infinity, widest = 0;
            for (const Particle& particle : emitter.Particles()) {
                const Vec3 position = TransformPoint(toWorld, particle.position);
                const float ahead = (position.x - test.from.x) * (test.yaw > 0 ? 1 : -1);
                nearest = Min(nearest, ahead);
                farthest = Max(farthest, ahead);
                widest = Max(widest, Distance(position, {position.x, 1, 0}));
            }
            if (test.meets) {
                EXPECT_LT(farthest, 2.0f);
                EXPECT_GT(farthest, 1.99f);
                // The first, 63/64 s old, reached it at half a second, give or take a step, and has gone along it at
                // half its speed since.
                EXPECT_NEAR(widest, 2 * (63 / 64.0f - 0.5f), 0.04f);
            } else {
                EXPECT_GT(farthest, 3.9f);
                EXPECT_NEAR(widest, test.from.z, 1e-3f);
            }
            EXPECT_LT(nearest, 0.1f);
        }
    }
}

// A floor at y = 0 and a wall whose face is at x = 1, traced as the scenery is: the first of the two on the way.
struct FloorAndWall {
    std::optional<Ray> operator()(Vec3 from, Vec3 to, Vec3) {
        ++traces;
        std::optional<Ray> first;
        float nearest = Infinity;
        const auto meet = [&](float before, float after, Vec3 normal) {
            if (before < 0 || after >= 0) return;
            const float share = before / (before - after);
            if (share < nearest) nearest = share, first = Ray{Lerp(from, to, share), normal};
        };
        meet(from.y, to.y, Vector::Up);
        meet(1 - from.x, 1 - to.x, {-1, 0, 0});
        return first;
    }
    int traces = 0;
};

// Crumbs thrown up over the floor, a splinter thrown at the wall and one skimming the floor: each comes down and stays
// on the floor, not below it nor stuck on the wall, the skimming one only once it has slid, and none traces its way
// any longer once it lies still.
TEST_F(ParticleEmitterTest, WhatLandsOnTheFloorLiesThereAndLooksNoFurtherButNothingRestsOnAWall) {
    struct Case {
        const char* what;
        Vec3 from;
        Vec3 direction;
        float angle;
        FloatRange speed;
        float slidesPast;
    };
    const Case cases[] = {
        {"crumbs", {0, 0.8f, 0}, Vector::Up, 65, {0.8f, 2.2f}, -Infinity},
        // Against it at once, and slowly enough to lie still if it were the floor.
        {"at the wall", {0.995f, 1.2f, 0}, Vector::Right, 5, 0.6f, -Infinity},
        // It first touches the floor some 0.4 m on.
        {"skimming", {-1, 0.05f, 0}, Vector::Right, 0, 4, 0.5f},
    };
    for (const Case& c : cases) {
        for (const float step : {1 / 60.0f, 1 / 30.0f}) {
            SCOPED_TRACE(testing::Message() << c.what << " at " << 1 / step << " a second");
            FloorAndWall scenery;
            context.trace = std::ref(scenery);
            context.localToWorld = Trs(c.from, {});
            settings = {.bursts = {{.count = 14}},
                        .direction = c.direction,
                        .angle = c.angle,
                        .lifetime = 100,
                        .speed = c.speed,
                        .spin = {200, 600},
                        .gravity = 1};
            ParticleEmitter fresh{settings};
            fresh.Restart();
            for (float time = 0; time < 3; time += step) fresh.Step(step, context);
            const int tracedBefore = scenery.traces;
            for (float time = 0; time < 1; time += step) fresh.Step(step, context);

            ASSERT_EQ(fresh.Particles().size(), 14u);
            EXPECT_EQ(scenery.traces, tracedBefore);
            for (const Particle& particle : fresh.Particles()) {
                EXPECT_TRUE(particle.resting);
                EXPECT_GE(particle.position.y, 0);
                EXPECT_LT(particle.position.y, 0.01f);
                EXPECT_LT(particle.position.x, 1);
                EXPECT_GT(particle.position.x, c.from.x + c.slidesPast);
            }
        }
    }
}

TEST_F(ParticleEmitterTest, MovingLeavesATrailButTeleportingDoesNot) {
    settings.ratePerMetre = 10;
    settings.speed = 0;
    emitter.Restart();
    for (const float x : {0.0f, 1.0f, 50.0f}) {
        context.localToWorld = Trs({x, 0, 0}, {});
        emitter.Step(0.1f, context);
    }
    ASSERT_EQ(Count(), 10);
    EXPECT_NEAR(emitter.Particles()[4].position.x, 0.5f, 1e-4f);
}

TEST_F(ParticleEmitterTest, AMeshEmitsEvenlyByAreaAlongItsNormalsAndARebuiltOneForgetsWhatItWas) {
    const Vec3 away[]{{9, 9, 9}, {9, 9, 10}, {10, 9, 9}};
    const uint32_t once[]{0, 1, 2};
    EmitterSurface surface(away, once);
    const Vec3 corners[]{{0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}, {0, 1, 3}, {3, 1, 0}};
    const uint32_t indices[]{0, 1, 2, 3, 4, 5};
    surface.Rebuild(corners, indices);
    context.surface = &surface;
    context.surfaceToWorld = Trs({0, 5, 0}, {});
    settings.shape = EmitterShape::Mesh;
    settings.maxParticles = 2000;
    emitter.Emit(2000);
    emitter.Step(0, context);

    int onSmall = 0;
    for (const Particle& particle : emitter.Particles()) {
        const bool small = particle.position.y == 5;
        onSmall += small;
        ASSERT_LE(particle.position.x + particle.position.z, small ? 1.001f : 3.001f);
        ASSERT_EQ(particle.velocity, Vector::Up);
    }
    EXPECT_NEAR(onSmall, 200, 45);
}

TEST_F(ParticleEmitterTest, PrewarmStartsFullAndTheGamesGeneratorIsLeftAlone) {
    settings.loop = true;
    settings.rate = 20;
    settings.lifetime = {1.9f, 2.1f};
    settings.prewarm = 3;
    RandomGenerator before = Random::Generator();
    emitter.Restart();
    Run(1 / 64.0f);
    EXPECT_NEAR(Count(), 40, 3);
    EXPECT_EQ(Random::Generator().NextBits(), before.NextBits());
}

TEST_F(ParticleEmitterTest, TheRoomMadeAtTheStartHoldsEveryParticleOfAnEffectThatKeepsItsPace) {
    struct Case {
        float rate;
        FloatRange lifetime;
        std::vector<ParticleBurst> bursts;
        bool loop;
        float duration;
    };
    const Case cases[] = {
        {10, 1, {}, true, 1},
        {64, {0.2f, 1.5f}, {{.count = {2, 6}, .cycles = 3, .interval = 0.05f}}, true, 0.3f},
        {0, 0.5f, {{.count = 12}, {.count = 4, .time = 0.2f}}, false, 0.25f},
        {300, 2, {}, true, 5},
    };
    for (const Case& c : cases) {
        for (const float step : {1 / 60.0f, 1 / 10.0f}) {
            settings = {
                .duration = c.duration, .loop = c.loop, .rate = c.rate, .bursts = c.bursts, .lifetime = c.lifetime};
            ParticleEmitter fresh{settings};
            fresh.Reserve();
            fresh.Restart();
            const Particle* room = nullptr;
            size_t most = 0;
            for (int i = RoundToInt(3 / step); i > 0; --i) {
                fresh.Step(step, context);
                if (!room && !fresh.Particles().empty()) room = fresh.Particles().data();
                if (!fresh.Particles().empty()) {
                    EXPECT_EQ(fresh.Particles().data(), room) << c.rate << " " << step;
                }
                most = Max(most, fresh.Particles().size());
            }
            EXPECT_LE(most, size_t(settings.MostAlive())) << c.rate << " " << step;
            // With lifetimes of one length, it is not much more than they need.
            if (c.lifetime.min == c.lifetime.max) {
                EXPECT_GE(most, size_t(settings.MostAlive()) * 3 / 4) << c.rate << " " << step;
            }
        }
    }
    // A trail by the metre has no pace of its own, and keeps room for all that it may bear.
    settings = {.maxParticles = 50, .rate = 1, .ratePerMetre = 20};
    EXPECT_EQ(settings.MostAlive(), 50);
}

}  // namespace
}  // namespace engine
