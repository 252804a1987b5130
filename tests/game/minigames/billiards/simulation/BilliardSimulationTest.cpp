#include <cstring>

#include "game/minigames/billiards/simulation/BilliardSimulation.h"
#include "support/AllocationCounter.h"
#include "support/Near.h"

namespace fernwick {
namespace {

using engine::test::Near;

constexpr float Radius = 0.042f;
constexpr float Step = 0.02f;

float Energy(const BilliardSimulation& sim) {
    float sum = 0;
    for (int i = 0; i < sim.BallCount(); ++i) {
        const BilliardSimBall ball = sim.GetBall(i);
        if (ball.Active) sum += 0.5f * engine::Dot(ball.Velocity, ball.Velocity);
    }
    return sum;
}

Vec2 Momentum(const BilliardSimulation& sim) {
    Vec2 sum(0);
    for (int i = 0; i < sim.BallCount(); ++i) sum += sim.GetBall(i).Velocity;
    return sum;
}

/// A cushion as the table's geometry bakes it: the face from `start` to `end`, the body a box behind it.
struct Cushion {
    BilliardRailSegment face;
    BilliardRailBox body;
};

Cushion MakeCushion(Vec2 start, Vec2 end, Vec2 normal, float restitution = 1, float depth = 0.1f) {
    const Vec2 along = end - start;
    const float length = engine::Length(along);
    const Vec2 tangent = along / length;
    const Vec2 middle = (start + end) * 0.5f;
    return {{start, end, normal, tangent, length, restitution},
            {middle - normal * (depth / 2), normal, depth / 2, Vec2(-normal.y, normal.x), length / 2, restitution}};
}

/// The club's table: cloth 1.4 by 2.6 and six cushions, with mouths for the corner and middle pockets that are wide
/// enough for a ball and narrow enough that every centre crossing a mouth's line lies in its pocket's capture circle.
struct Table {
    static constexpr float HalfWidth = 0.7f;
    static constexpr float HalfLength = 1.3f;
    static constexpr float CornerMouth = 0.07f;
    static constexpr float MiddleMouth = 0.055f;
    static constexpr float PocketInset = 0.015f;
    static constexpr float CushionDepth = 0.1f;

    std::vector<BilliardRailSegment> rails;
    std::vector<BilliardRailBox> boxes;
    std::vector<BilliardPocket> pockets;

    explicit Table(float restitution = 1) {
        const float x = HalfWidth;
        const float z = HalfLength;
        const float c = CornerMouth;
        const float m = MiddleMouth;
        const std::vector<Cushion> cushions{
            MakeCushion({-x + c, -z}, {x - c, -z}, {0, 1}, restitution, CushionDepth),
            MakeCushion({-x + c, z}, {x - c, z}, {0, -1}, restitution, CushionDepth),
            MakeCushion({-x, -z + c}, {-x, -m}, {1, 0}, restitution, CushionDepth),
            MakeCushion({-x, m}, {-x, z - c}, {1, 0}, restitution, CushionDepth),
            MakeCushion({x, -z + c}, {x, -m}, {-1, 0}, restitution, CushionDepth),
            MakeCushion({x, m}, {x, z - c}, {-1, 0}, restitution, CushionDepth),
        };
        for (const Cushion& each : cushions) {
            rails.push_back(each.face);
            boxes.push_back(each.body);
        }
        const float i = PocketInset;
        for (float px : {-x + i, x - i}) {
            for (float pz : {-z + i, 0.0f, z - i}) pockets.push_back({{px, pz}, 0.06f});
        }
    }

    void ConfigureOn(BilliardSimulation& sim, float ballRestitution = 1, float rollingFriction = 0) const {
        const Vec2 corner(HalfWidth + 0.05f, HalfLength + 0.05f);
        sim.Configure(rails, boxes, pockets, Rect::FromMinMax(-corner, corner), ballRestitution, 0.6f, 0, 0.1f,
                      rollingFriction, 8);
    }
};

/// Fifteen balls in a triangle, its apex toward the cue ball, which lies at index 0.
void Rack(BilliardSimulation& sim, Vec2 cue) {
    sim.ClearBalls();
    sim.AddBall(cue, Vec2(0), Radius, 0.55f, 0);
    const float spacing = 2 * Radius + 0.0005f;
    for (int row = 0; row < 5; ++row) {
        for (int k = 0; k <= row; ++k) {
            const Vec2 at(spacing * (k - row * 0.5f), 0.55f + row * spacing * 0.866f);
            sim.AddBall(at, Vec2(0), Radius, 0.35f, sim.BallCount());
        }
    }
    sim.SanitizeOverlaps();
}

// Two balls meet at every angle of the line between their centres: elastic, momentum and energy stay; inelastic, both
// leave with the mean speed along that line and keep what lay across it.
TEST(BilliardSimulation, BallsShareMomentumAndEnergyByRestitution) {
    std::vector<BilliardSimEvent> events;
    for (float offset : {0.0f, 0.03f, 0.06f, 0.1f}) {
        for (float restitution : {1.0f, 0.0f}) {
            BilliardSimulation sim;
            sim.Configure({}, {}, {}, Rect{-10, -10, 20, 20}, restitution, 1, 0, 0, 0, 8);
            sim.AddBall({0, 0}, {3, 0.5f}, Radius, 0, 0);
            sim.AddBall({0.5f, offset}, {-1, 0}, Radius, 0, 1);
            const Vec2 momentum = Momentum(sim);
            const float energy = Energy(sim);
            sim.Step(0.2f, events);
            // Balls that stick together stay touching, and each further test finds them so, closing at no speed.
            ASSERT_GE(events.size(), 1u) << offset;
            for (const BilliardSimEvent& event : events) ASSERT_EQ(event.Type, BilliardSimEventType::BallsCollided);
            for (size_t k = 1; k < events.size(); ++k) EXPECT_LT(events[k].ImpactSpeed, 1e-4f);
            if (restitution == 1) {
                EXPECT_EQ(events.size(), 1u);
            }
            EXPECT_TRUE(Near(Momentum(sim), momentum, 1e-5f));
            const BilliardSimBall a = sim.GetBall(0);
            const BilliardSimBall b = sim.GetBall(1);
            const Vec2 line = engine::Normalized(events[0].OtherCenter - events[0].BallCenter);
            EXPECT_NEAR(engine::Distance(events[0].OtherCenter, events[0].BallCenter), 2 * Radius, 1e-5f);
            if (restitution == 1) {
                EXPECT_NEAR(Energy(sim), energy, 1e-5f) << offset;
            } else {
                const float mean = (engine::Dot(Vec2(3, 0.5f), line) + engine::Dot(Vec2(-1, 0), line)) / 2;
                EXPECT_NEAR(engine::Dot(a.Velocity, line), mean, 1e-5f) << offset;
                EXPECT_NEAR(engine::Dot(b.Velocity, line), mean, 1e-5f) << offset;
                EXPECT_LT(Energy(sim), energy);
            }
        }
    }
}

/// How deep each ball lies behind a cushion's face, and each pair in each other; 0 when not at all.
std::vector<float> Depths(const BilliardSimulation& sim, const std::vector<BilliardRailSegment>& rails) {
    std::vector<float> depths;
    for (int i = 0; i < sim.BallCount(); ++i) {
        const BilliardSimBall ball = sim.GetBall(i);
        float behind = 0;
        for (const BilliardRailSegment& rail : rails) {
            const float along = engine::Dot(ball.Position - rail.Start, rail.Tangent);
            if (!ball.Active || along < 0 || along > rail.Length) continue;
            behind = std::max(behind, ball.Radius - engine::Dot(ball.Position - rail.Start, rail.Normal));
        }
        depths.push_back(behind);
        for (int j = i + 1; j < sim.BallCount(); ++j) {
            const BilliardSimBall other = sim.GetBall(j);
            const bool both = ball.Active && other.Active;
            depths.push_back(both ? std::max(0.0f, 2 * Radius - engine::Distance(ball.Position, other.Position)) : 0);
        }
    }
    return depths;
}

// A break at 18 m/s from every whole degree round the rack: no step ends with more energy than it began with or with a
// ball beyond a cushion's body, and no step that kept within its budget of impacts leaves a ball deeper behind a
// cushion's face, or two balls deeper in each other, than it found them, give or take half a millimetre. Past the
// budget the rest of a step goes untested, and the pushing apart and out mends what it can.
TEST(BilliardSimulation, BreaksFromEveryDirectionStayOnTheTable) {
    const Table table;
    BilliardSimulation sim;
    table.ConfigureOn(sim, 1, 2.5f);
    std::vector<BilliardSimEvent> events;
    int steps = 0;
    int overBudget = 0;
    float worstBehind = 0;
    for (int degree = 0; degree < 360; ++degree) {
        const float yaw = float(degree) * engine::DegToRad;
        const Vec2 rackMiddle(0, 0.72f);
        const Vec2 from(std::sin(yaw), std::cos(yaw));
        // The cue ball starts 0.45 m out from the rack's middle, kept on the cloth, and is shot at it.
        const Vec2 cue = engine::Clamp(rackMiddle - from * 0.45f, Vec2(-0.6f, -1.2f), Vec2(0.6f, 1.2f));
        Rack(sim, cue);
        sim.SetVelocity(0, engine::Normalized(rackMiddle - cue) * 18.0f);
        float energy = Energy(sim);
        std::vector<float> depths = Depths(sim, table.rails);
        for (int step = 0; step < 400 && !sim.IsSettled(); ++step) {
            sim.Step(Step, events);
            ++steps;
            const float now = Energy(sim);
            ASSERT_LE(now, energy + 1e-4f) << "degree " << degree << " step " << step;
            energy = now;
            const std::vector<float> after = Depths(sim, table.rails);
            const bool held = int(events.size()) < 8;
            overBudget += held ? 0 : 1;
            for (size_t k = 0; held && k < after.size(); ++k) {
                ASSERT_LE(after[k], std::max(depths[k], 0.0005f)) << "degree " << degree << " step " << step;
            }
            for (int i = 0; i < sim.BallCount(); ++i) {
                const BilliardSimBall ball = sim.GetBall(i);
                if (ball.Active) worstBehind = std::max(worstBehind, std::abs(ball.Position.x) - Table::HalfWidth);
                if (ball.Active) worstBehind = std::max(worstBehind, std::abs(ball.Position.y) - Table::HalfLength);
            }
            depths = after;
        }
    }
    EXPECT_LE(worstBehind, Table::CushionDepth);
    EXPECT_LT(overBudget * 25, steps) << overBudget << " of " << steps << " steps ran out of impacts";
}

// A ball at a cushion leaves it at the angle it came, slowed by the cushion's restitution.
TEST(BilliardSimulation, CushionReturnsTheAngleItGets) {
    const Table table(0.8f);
    std::vector<BilliardSimEvent> events;
    for (float degrees : {0.0f, 15.0f, 40.0f, 60.0f, -30.0f}) {
        BilliardSimulation sim;
        table.ConfigureOn(sim);
        const float yaw = degrees * engine::DegToRad;
        const Vec2 velocity = Vec2(std::sin(yaw), -std::cos(yaw)) * 2.0f;
        sim.AddBall(Vec2(0, -1.2f), velocity, Radius, 0, 0);
        bool bounced = false;
        for (int step = 0; step < 30 && !bounced; ++step) {
            sim.Step(Step, events);
            for (const BilliardSimEvent& event : events) bounced |= event.Type == BilliardSimEventType::BallHitRail;
        }
        ASSERT_TRUE(bounced) << degrees;
        EXPECT_EQ(events.back().OtherIndex, 0);
        const Vec2 after = sim.GetBall(0).Velocity;
        EXPECT_TRUE(Near(after, Vec2(velocity.x, -velocity.y) * 0.8f, 1e-4f)) << degrees;
        EXPECT_NEAR(events.back().ImpactSpeed, 2.0f, 1e-4f);
    }
}

// With the game's drag and rolling friction and nothing to meet, a cue ball stops after about 2 m from 4 m/s and
// about 19 m from 18 m/s.
TEST(BilliardSimulation, LoneCueBallStopsWithinItsDistance) {
    struct Case {
        float speed;
        float distance;
        float tolerance;
    };
    for (const Case& each : {Case{4, 2.05f, 0.1f}, Case{18, 19.5f, 0.4f}}) {
        BilliardSimulation sim;
        sim.Configure({}, {}, {}, Rect{-100, -100, 200, 200}, 1, 0.6f, 0, 0.1f, 2.5f, 8);
        sim.AddBall({0, 0}, Vec2(0), Radius, 0.55f, 0);
        sim.SetVelocity(0, {0, each.speed});
        std::vector<BilliardSimEvent> events;
        int steps = 0;
        while (!sim.IsSettled() && steps < 1000) {
            sim.Step(Step, events);
            ++steps;
        }
        EXPECT_TRUE(sim.IsSettled());
        EXPECT_NEAR(sim.GetBall(0).Position.y, each.distance, each.tolerance) << each.speed;
    }
}

// The same break, run twice, gives the same balls and events to the bit, and its steps take no memory.
TEST(BilliardSimulation, ShotRepeatsBitForBit) {
    const Table table;
    const auto play = [&](std::vector<BilliardSimEvent>& all, std::vector<BilliardSimBall>& balls) {
        BilliardSimulation sim;
        table.ConfigureOn(sim, 1, 2.5f);
        Rack(sim, {0.05f, -0.6f});
        sim.SetVelocity(0, engine::Normalized(Vec2(-0.02f, 1)) * 18.0f);
        std::vector<BilliardSimEvent> events;
        events.reserve(64);
        size_t allocations = 0;
        for (int step = 0; step < 300; ++step) {
            const engine::test::AllocationCounter counter;
            sim.Step(Step, events);
            allocations += counter.Count();
            all.insert(all.end(), events.begin(), events.end());
        }
        EXPECT_EQ(allocations, 0u);
        for (int i = 0; i < sim.BallCount(); ++i) balls.push_back(sim.GetBall(i));
    };
    std::vector<BilliardSimEvent> firstEvents, secondEvents;
    std::vector<BilliardSimBall> firstBalls, secondBalls;
    play(firstEvents, firstBalls);
    play(secondEvents, secondBalls);
    ASSERT_GT(firstEvents.size(), 20u);
    ASSERT_EQ(firstEvents.size(), secondEvents.size());
    EXPECT_EQ(std::memcmp(static_cast<const void*>(firstEvents.data()), static_cast<const void*>(secondEvents.data()),
                          firstEvents.size() * sizeof(BilliardSimEvent)),
              0);
    ASSERT_EQ(firstBalls.size(), secondBalls.size());
    for (size_t i = 0; i < firstBalls.size(); ++i) {
        EXPECT_EQ(std::memcmp(static_cast<const void*>(&firstBalls[i].Position),
                              static_cast<const void*>(&secondBalls[i].Position), sizeof(Vec2)),
                  0);
        EXPECT_EQ(std::memcmp(static_cast<const void*>(&firstBalls[i].Velocity),
                              static_cast<const void*>(&secondBalls[i].Velocity), sizeof(Vec2)),
                  0);
        EXPECT_EQ(firstBalls[i].Active, secondBalls[i].Active);
    }
}

// Pockets take a ball that reaches them moving, not one lying in them or leaving; the ball keeps its speed and place.
TEST(BilliardSimulation, PocketsCaptureOnlyBallsMovingIn) {
    float t = 0;
    EXPECT_FALSE(BilliardSimulation::TryCircleImpact({0.01f, 0}, Vec2(0), {0, 0}, 0.06f, 1, t));
    EXPECT_TRUE(BilliardSimulation::TryCircleImpact({0.01f, 0}, {-1, 0}, {0, 0}, 0.06f, 1, t));
    EXPECT_EQ(t, 0);
    EXPECT_FALSE(BilliardSimulation::TryCircleImpact({0.01f, 0}, {1, 0}, {0, 0}, 0.06f, 1, t));
    EXPECT_TRUE(BilliardSimulation::TryCircleImpact({1, 0}, {-2, 0}, {0, 0}, 0.06f, 1, t));
    EXPECT_NEAR(t, 0.47f, 1e-5f);
    EXPECT_FALSE(BilliardSimulation::TryCircleImpact({1, 0}, {-2, 0}, {0, 0}, 0.06f, 0.47f - 1e-3f, t));

    const Table table;
    BilliardSimulation sim;
    table.ConfigureOn(sim);
    sim.AddBall({0.5f, 1.1f}, Vec2(0), Radius, 0, 0);
    sim.SetVelocity(0, engine::Normalized(Vec2(0.7f, 1.3f) - Vec2(0.5f, 1.1f)) * 3.0f);
    std::vector<BilliardSimEvent> events;
    BilliardSimEvent captured;
    for (int step = 0; step < 20; ++step) {
        sim.Step(Step, events);
        for (const BilliardSimEvent& event : events) {
            if (event.Type == BilliardSimEventType::BallPocketed) captured = event;
        }
    }
    ASSERT_EQ(captured.Type, BilliardSimEventType::BallPocketed);
    EXPECT_EQ(captured.OtherIndex, 5);
    const BilliardSimBall ball = sim.GetBall(0);
    EXPECT_FALSE(ball.Active);
    EXPECT_TRUE(Near(ball.Position, captured.BallCenter, 1e-6f));
    EXPECT_NEAR(engine::Length(ball.Velocity), captured.ImpactSpeed, 1e-5f);
    EXPECT_TRUE(sim.IsSettled());
}

// Cushions are one-sided lines between their ends: along the face, from behind or past its end, a ball goes by.
TEST(BilliardSimulation, CushionsMeetOnlyBallsComingAtTheirFace) {
    BilliardSimulation sim;
    const Cushion cushion = MakeCushion({0, 0}, {1, 0}, {0, 1});
    const auto hits = [&](Vec2 position, Vec2 velocity) {
        float t = 0;
        return sim.TryRailImpact({position, velocity, Radius, 0, true, 0}, cushion.face, 1, t);
    };
    EXPECT_TRUE(hits({0.5f, 0.3f}, {0, -1}));
    EXPECT_FALSE(hits({0.5f, 0.3f}, {1, 0}));
    EXPECT_FALSE(hits({0.5f, -0.3f}, {0, 1}));
    EXPECT_FALSE(hits({1.2f, 0.3f}, {0, -1}));
    EXPECT_TRUE(hits({0.5f, 0.02f}, {0, -1}));  // already in it
}

// Balls on one spot part along x; a touching pair that draws apart is left alone by the step.
TEST(BilliardSimulation, OverlapsPartAndCoincidentBallsPartAlongX) {
    BilliardSimulation sim;
    sim.Configure({}, {}, {}, Rect{-10, -10, 20, 20}, 1, 1, 0, 0, 0, 8);
    sim.AddBall({0.2f, 0.3f}, Vec2(0), Radius, 0, 0);
    sim.AddBall({0.2f, 0.3f}, Vec2(0), Radius, 0, 1);
    sim.SanitizeOverlaps();
    EXPECT_TRUE(Near(sim.GetBall(0).Position, {0.2f - Radius, 0.3f}, 1e-6f));
    EXPECT_TRUE(Near(sim.GetBall(1).Position, {0.2f + Radius, 0.3f}, 1e-6f));

    sim.ClearBalls();
    sim.AddBall({0, 0}, {-1, 0}, Radius, 0, 0);
    sim.AddBall({0.05f, 0}, {1, 0}, Radius, 0, 1);
    std::vector<BilliardSimEvent> events;
    sim.Step(Step, events);
    EXPECT_TRUE(events.empty());
    sim.ClearBalls();
    sim.AddBall({0, 0}, {1, 0}, Radius, 0, 0);
    sim.AddBall({0.05f, 0}, Vec2(0), Radius, 0, 1);
    sim.Step(Step, events);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_NEAR(events[0].ImpactSpeed, 1, 1e-6f);
}

// The table holds 32 balls; an empty one settles at once.
TEST(BilliardSimulation, HoldsThirtyTwoBalls) {
    BilliardSimulation sim;
    std::vector<BilliardSimEvent> events;
    sim.Step(Step, events);
    EXPECT_TRUE(sim.IsSettled());
    EXPECT_TRUE(events.empty());
    for (int i = 0; i < 32; ++i) EXPECT_EQ(sim.AddBall({i * 0.1f, 0}, Vec2(0), Radius, 0, i), i);
    EXPECT_EQ(sim.AddBall({0, 1}, Vec2(0), Radius, 0, 32), -1);
    EXPECT_EQ(sim.BallCount(), 32);
    EXPECT_THROW(sim.GetBall(32), std::out_of_range);
}

}  // namespace
}  // namespace fernwick
