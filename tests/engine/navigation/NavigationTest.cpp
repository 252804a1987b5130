/*
 * Runs navigation inside a live engine: path requests answered frame by frame, meshes used again,
 * and agents that avoid each other. A test with walkers spawns its level first, because a Walker
 * finds its path once, on construction, and reads its points from then on. Each Step turns that
 * path into a look-ahead point, hands it to the agent as a target, asks the agent for a movement
 * and moves the object by a blend of that and the straight way. The predicates given to RunUntil
 * make these steps, so they both drive the walkers and decide when to stop.
 */
#include "engine/base/Geometry.h"
#include "engine/navigation/AvoidanceAgent.h"
#include "engine/navigation/Navigation.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/Physics.h"
#include "support/AllocationCounter.h"
#include "support/EngineTest.h"

namespace engine {
namespace {

// The walls run from z = 0.8 to 6 and from -0.8 to -6, so the doorway is 1.6 m wide; the zone
// blocks the corner from (8, 4) to (10, 6).
constexpr std::string_view TwoRooms = R"({"components": {"NavigationSurface": {}}, "children": {
    "Floor": {"position": [0, -0.1, 0], "components": {"BoxCollider": {"size": [20, 0.2, 12]}}},
    "North": {"position": [0, 1.5, 3.4], "components": {"BoxCollider": {"size": [0.2, 3, 5.2]}}},
    "South": {"position": [0, 1.5, -3.4], "components": {"BoxCollider": {"size": [0.2, 3, 5.2]}}},
    "Roped Off": {"position": [9, 0, 5], "components": {"NavigationZone": {"size": [2, 2, 2], "blocked": true}}}}})";

/// Steers as the game's actors do: at a point a metre along its path, following most of its agent's advice.
struct Walker {
    Walker(Vec3 start, Vec3 goal) : path(Navigation::FindPath(start, goal)), goal(goal) {
        agent = SceneObject::Create("Walker").AddComponent<AvoidanceAgent>();
        agent->Owner().SetPosition(start);
    }

    // Finds the point of the path nearest to the agent, then goes on along the path for up to a
    // metre. With 0.4 m left to a corner, the first step ends on the corner and the other 0.6 m is
    // spent on the next segment; at the path's end it stops at the last point.
    Vec3 LookAhead() const {
        size_t segment = 1;
        Vec3 point = path.points[0];
        for (size_t i = 1; i < path.points.size(); ++i) {
            const Vec3 onSegment = ClosestPointOnSegment(agent->Position(), path.points[i - 1], path.points[i]);
            if (Distance(onSegment, agent->Position()) > Distance(point, agent->Position())) continue;
            point = onSegment;
            segment = i;
        }
        for (float left = 1; left > 0 && segment < path.points.size(); ++segment) {
            const float step = Distance(point, path.points[segment]);
            point = MoveTowards(point, path.points[segment], left);
            left -= step;
        }
        return point;
    }

    bool HasArrived() const { return FlatDistance(agent->Position(), goal) < 0.3f; }

    // The target must be set before the movement towards it is asked for. With a deltaTime of 1/60
    // the straight way is 0.025 m long, and with follows at 0.8 the move is one fifth of it and
    // four fifths of the advice. Once arrived, the walker no longer calls its agent and stands
    // still.
    void Step(float deltaTime) {
        if (HasArrived()) return;
        const Vec3 position = agent->Position(), target = LookAhead();
        agent->SetTarget(target, 1.5f, 1.8f, goal);
        const Vec3 straight = Normalized(Flat(target - position)) * (1.5f * deltaTime);
        agent->Owner().SetPosition(position +
                                   Lerp(straight, agent->CalculateMovementDelta(position, deltaTime), follows));
    }

    Ref<AvoidanceAgent> agent;
    NavPath path;
    Vec3 goal;
    float follows = 0.8f;  ///< Of the advice.
};

using NavigationTest = test::EngineTest;

TEST_F(NavigationTest, RequestsAreAnsweredNextFrameUnlessCancelledOrOrphaned) {
    std::vector<PathStatus> answers;
    const auto ask = [&](const Object* owner) {
        return Navigation::RequestPath(owner, {-5, 0, 4}, {5, 0, 4},
                                       [&](NavPath path) { answers.push_back(path.status); });
    };
    // There is no level yet, so the answer is Failed. Dropping the returned handle does not cancel
    // the request.
    ask(nullptr);
    RunFrames();
    EXPECT_EQ(answers, std::vector{PathStatus::Failed});

    answers.clear();
    const SceneObject& level = Spawn(TwoRooms);
    const PathRequest kept = ask(&level);
    ask(&level).Cancel();
    // The owner is a temporary that dies at the end of this statement, before the frame that would
    // answer.
    ask(std::make_unique<Object>().get());
    // Asks again from within its own answer. That new request waits for the following frame, hence
    // one Complete after the first RunFrames and two after the second.
    Navigation::RequestPath(&level, {}, {}, [&](NavPath) { ask(&level); });
    EXPECT_TRUE(kept.IsPending());
    EXPECT_TRUE(answers.empty());
    RunFrames();
    EXPECT_FALSE(kept.IsPending());
    EXPECT_EQ(answers, std::vector{PathStatus::Complete});
    RunFrames();
    EXPECT_EQ(answers.size(), 2u);
    // The point is the middle of the blocked zone, 1 m from its edges, so nothing walkable lies
    // within the distance allowed.
    EXPECT_FALSE(Navigation::Nearest({9, 0, 5}, {.maxDistance = 1}));
}

TEST_F(NavigationTest, PathsAskedForAgainAndAgainAreAnsweredWithoutNewMemoryOnceAsLongAOneHasBeen) {
    Spawn(TwoRooms);
    // Kept as a walker keeps its path: copied over the last.
    NavPath kept;
    int answers = 0;
    const auto askRound = [&] {
        for (int i = 0; i < 10; ++i) {
            Navigation::RequestPath(nullptr, {-5, 0, 4}, {5, 0, i % 2 ? 4.0f : -4.0f}, [&](const NavPath& path) {
                kept = path;
                ++answers;
            });
        }
    };
    // The first frames set the engine up, and each of the two lists of requests takes its room.
    for (int round = 0; round < 2; ++round) {
        askRound();
        RunFrames();
    }
    ASSERT_EQ(answers, 20);
    EXPECT_GT(kept.points.size(), 2u) << "round the wall, through the door";

    for (int round = 0; round < 3; ++round) {
        const test::AllocationCounter allocations;
        askRound();
        RunFrames();
        EXPECT_EQ(allocations.Count(), 0u) << "round " << round;
    }
    EXPECT_EQ(answers, 50);
}

TEST_F(NavigationTest, TheSameSceneryLoadedAgainGetsTheMeshAlreadyBuiltAndChangedSceneryANewOne) {
    const auto pathLength = [](const std::optional<NavMesh>& mesh) {
        return mesh->FindPath({-5, 0, 4}, {5, 0, 4}).points.size();
    };
    const SceneObject& level = Spawn(TwoRooms);
    NavMeshSource source{{}, Physics::StaticTriangles(LayerMask::Everything)};
    NavigationSystem& navigation = GetSystem<NavigationSystem>();
    const auto [built, building] = navigation.BuildMesh(source);
    // The first build need not have ended by now: both calls give the same place for the mesh, and
    // waiting on the second one's handle is enough before reading it.
    const auto [again, waited] = navigation.BuildMesh(source);
    EXPECT_EQ(again, built);
    waited.Complete();
    ASSERT_TRUE(again->has_value());
    EXPECT_GT(pathLength(*again), 2u) << "round the wall, through the door";

    // From z = 6.8 to 12 the wall stands clear of the floor, which ends at 6, and leaves the line
    // at z = 4 open.
    level.Find("North")->SetPosition({0, 1.5f, 9.4f});
    RunFrames();
    source.triangles = Physics::StaticTriangles(LayerMask::Everything);
    const auto [moved, movedBuilding] = navigation.BuildMesh(source);
    EXPECT_NE(moved, built);
    movedBuilding.Complete();
    EXPECT_EQ(pathLength(*moved), 2u) << "straight where the wall stood";
}

TEST_F(NavigationTest, AWalkerGoesRoundAnObstacleOnlyWhileThatIsEnabled) {
    Spawn(TwoRooms);
    AvoidanceAgent& plant = SceneObject::Create("Plant").AddComponent<AvoidanceAgent>();
    plant.SetPosition({5, 0, 0.05f});
    for (const bool enabled : {true, false}) {
        plant.SetEnabled(enabled);
        Walker walker({2, 0, 0}, {8, 0, 0});
        float nearest = Infinity;
        // The 5.7 m to within reach of the goal take 3.8 s at 1.5 m/s, so 6 s leave time for a
        // detour but not for getting stuck.
        EXPECT_TRUE(RunUntil(
            [&] {
                walker.Step(1 / 60.0f);
                nearest = Min(nearest, Distance(walker.agent->Position(), plant.Position()));
                return walker.HasArrived();
            },
            6));
        EXPECT_TRUE(enabled ? nearest > 0.4f : nearest < 0.1f) << nearest;
        walker.agent->SetEnabled(false);
    }
}

TEST_F(NavigationTest, AnAgentStandingOnAPointOccupiesItButOneWalkingByDoesNot) {
    Spawn(TwoRooms);
    AvoidanceAgent& stander = SceneObject::Create("Stander").AddComponent<AvoidanceAgent>();
    stander.SetPosition({5, 0, 0});
    Walker walker({2, 0, 0}, {8, 0, 0});
    EXPECT_EQ(walker.agent->FindOccupant({5.5f, 0, 0}), &stander);
    EXPECT_EQ(walker.agent->FindOccupant({5.7f, 0, 0}), nullptr) << "two radii away there is room beside it";
    EXPECT_EQ(stander.FindOccupant({5, 0, 0}), nullptr) << "nobody occupies its own place";

    // Walking, it only passes through.
    walker.Step(1 / 60.0f);
    EXPECT_EQ(stander.FindOccupant(walker.agent->Position()), nullptr);
    // No Step is made in this time, so the agent gets no new target and is asked for no movement,
    // and comes to count as standing.
    RunSeconds(0.3f);
    EXPECT_EQ(stander.FindOccupant(walker.agent->Position()), walker.agent.Get()) << "stopped, it stands there";
}

TEST_F(NavigationTest, OneHeldUpSqueezesByThoseWhoStandButKeepsItsWholeRoomFromOneThatIsNotSqueezedPast) {
    Spawn(TwoRooms);
    Spawn(R"({"name": "Guest", "position": [-1, 0, 1.5], "components": {"AvoidanceAgent": {}}})");
    Spawn(R"({"name": "Player", "position": [-1, 0, 2.5], "components": {"AvoidanceAgent": {"squeezedPast": false}}})");
    // Walking into the wall between the rooms, it is held up and loses patience.
    AvoidanceAgent& walker = SceneObject::Create("Walker").AddComponent<AvoidanceAgent>();
    walker.Owner().SetPosition({-0.4f, 0, 2});
    const auto keptOff = [&] {
        std::vector<NavDisc> discs;
        walker.FindKeptOffNear(walker.Position(), 2, discs);
        std::ranges::sort(discs, {}, [](const NavDisc& disc) { return disc.centre.z; });
        return discs;
    };
    walker.SetTarget({3, 0, 2}, 1.5f, 1.8f, {3, 0, 2});
    walker.CalculateMovementDelta(walker.Position(), 1 / 60.0f);
    const std::vector<NavDisc> fresh = keptOff();
    ASSERT_EQ(fresh.size(), 2u);
    // The radius is a fixed 0.3 m plus RoomNeeded, which starts at about 0.3 and shrinks while the
    // walker is held up.
    EXPECT_NEAR(fresh[0].radius, 0.6f, 0.01f);
    EXPECT_FLOAT_EQ(fresh[1].radius, 0.6f);

    for (int frame = 0; frame < 3 * 60; ++frame) {
        RunFrames();
        walker.SetTarget({3, 0, 2}, 1.5f, 1.8f, {3, 0, 2});
        // The movement is not applied, so the walker stays on one spot for the three seconds
        // whatever it is advised.
        walker.CalculateMovementDelta(walker.Position(), 1 / 60.0f);
    }
    ASSERT_LT(walker.RoomNeeded(), 0.2f) << "held up";
    const std::vector<NavDisc> held = keptOff();
    ASSERT_EQ(held.size(), 2u);
    EXPECT_NEAR(held[0].radius, 0.3f + walker.RoomNeeded(), 1e-5f) << "squeezing by the guest";
    EXPECT_FLOAT_EQ(held[1].radius, 0.6f) << "but not into the player";
}

TEST_F(NavigationTest, APathRoundThoseWhoStandKeepsOutOfThemWhereThereIsAWayRound) {
    Spawn(TwoRooms);
    struct Case {
        const char* name;
        Vec3 start, goal;
        std::vector<NavDisc> discs;
        bool goesRound;
    };
    const Vec3 west(-8, 0, -3), east(-2, 0, -3);
    // The two side by side are 0.8 m apart with radii of 0.6, so they overlap. The last two cannot
    // be got round: one covers the goal, 0.2 m from its centre, the other takes 1.2 m of the 1.6 m
    // doorway. There the plain path is expected unchanged.
    const Case cases[] = {
        {"nobody on the way", west, east, {{{-5, 0, -1}, 0.6f}}, false},
        {"one on the way", west, east, {{{-5, 0, -3}, 0.6f}}, true},
        {"two side by side, too close to pass between",
         west,
         east,
         {{{-5, 0, -3.4f}, 0.6f}, {{-5, 0, -2.6f}, 0.6f}},
         true},
        {"starting beside one", {-5.5f, 0, -3}, east, {{{-5, 0, -3}, 0.6f}}, true},
        {"one on the goal itself", west, east, {{{-2.2f, 0, -3}, 0.6f}}, false},
        {"one filling the doorway", {-3, 0, 0}, {3, 0, 0}, {{{0, 0, 0}, 0.6f}}, false},
    };
    for (const Case& test : cases) {
        const NavPath plain = Navigation::FindPath(test.start, test.goal);
        const NavPath path = Navigation::FindPathAround(test.start, test.goal, test.discs);
        ASSERT_EQ(path.status, PathStatus::Complete) << test.name;
        EXPECT_EQ(path.points.back(), plain.points.back()) << test.name;
        if (!test.goesRound) {
            EXPECT_EQ(path.points, plain.points) << test.name;
            continue;
        }
        EXPECT_LT(path.Length(), plain.Length() + 2.5f) << test.name;
        for (size_t i = 1; i < path.points.size(); ++i) {
            for (const NavDisc& disc : test.discs) {
                const Vec3 from = path.points[i - 1], to = path.points[i];
                // Whoever starts beside one is 0.5 m from its centre, already inside the 0.6 m.
                // Such a segment can only lead away: with a negative dot product at its start, the
                // distance from the centre grows all along it.
                if (FlatDistance(from, disc.centre) < disc.radius) {
                    EXPECT_LT(Dot(Flat(to - from), Flat(disc.centre - from)), 0) << test.name << ": out, not in";
                    continue;
                }
                EXPECT_GE(FlatDistance(ClosestPointOnSegment(disc.centre, from, to), disc.centre), disc.radius)
                    << test.name << ", segment " << i;
            }
        }
    }
}

TEST_F(NavigationTest, TwentyWalkersCrossThroughADoorwayAndAllArrive) {
    Spawn(TwoRooms);
    std::vector<Walker> walkers;
    for (int i = 0; i < 20; ++i) {
        // Even i start at negative x, odd at positive, five abreast in two rows. For i = 13, 13 /
        // 10 is 1 and 13 / 2 % 5 is 1, which gives (5.5, 0, -1.5); its goal is (-6.6, 0, 1.5),
        // through the doorway and a fifth farther out.
        const Vec3 start((i % 2 ? 1 : -1) * (4 + i / 10 * 1.5f), 0, (i / 2 % 5 - 2) * 1.5f);
        walkers.emplace_back(start, -start * Vec3(1.2f, 1, 1));
    }

    float nearest = Infinity, nearestToWall = Infinity;
    EXPECT_TRUE(RunUntil(
        [&] {
            for (Walker& walker : walkers) {
                walker.Step(1 / 60.0f);
                const Vec3 position = walker.agent->Position();
                // Abs folds the two walls into one, with x up to 0.1 and z from 0.8. Negative
                // parts count as zero, so (0.4, 0, 1) is 0.3 m from the wall, (0, 0, 0.5) in the
                // doorway likewise, and a point inside the wall 0.
                nearestToWall =
                    Min(nearestToWall, Length(Max(Vec2(Abs(position.x) - 0.1f, 0.8f - Abs(position.z)), Vec2(0))));
                for (const Walker& other : walkers) {
                    if (&other != &walker) nearest = Min(nearest, Distance(position, other.agent->Position()));
                }
            }
            return std::ranges::all_of(walkers, &Walker::HasArrived);
        },
        45));
    EXPECT_GT(nearest, 0.15f);
    EXPECT_GT(nearestToWall, 0.15f);
}

// A metre's look along the path cuts the doorway's corner, so the wanted way leads into the jamb. Held up there by
// the advice alone, with somebody near enough to count, a walker must still find its way round.
TEST_F(NavigationTest, WalkersWhoFollowAllTheAdviceRoundADoorwaysCornerDoNotStopAgainstTheJamb) {
    Spawn(TwoRooms);
    AvoidanceAgent& stander = SceneObject::Create("Stander").AddComponent<AvoidanceAgent>();
    stander.SetPosition({1.5f, 0, -0.5f});
    for (const Vec3& start : {Vec3(-2, 0, 1.5f), Vec3(-3, 0, 1), Vec3(-3, 0, 1.5f)}) {
        for (const float goal : {-1.5f, -3.0f, -5.0f}) {
            Walker walker(start, {1, 0, goal});
            // Takes away the fifth of the straight way that Step otherwise mixes in, so the
            // agent's advice alone moves the walker.
            walker.follows = 1;
            EXPECT_TRUE(RunUntil(
                [&] {
                    walker.Step(1 / 60.0f);
                    return walker.HasArrived();
                },
                20))
                << start.x << ", " << start.z << " to " << goal << ": held at " << walker.agent->Position().x << ", "
                << walker.agent->Position().z;
            walker.agent->SetEnabled(false);
        }
    }
}

}  // namespace
}  // namespace engine
