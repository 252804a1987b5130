/*
 * Compares the spatial checks with plain arithmetic on two levels: the bare tree, asked for the
 * points in a sphere or a box, and the whole system, in which agents and areas meet while frames
 * run. The tree answers at once with point indices. The system measures in one frame and reports
 * in a later one, so its tests change something, run two frames or so, and then look at the
 * agents' lists or at the events they gathered.
 */
#include <thread>

#include "SpatialTest.h"
#include "engine/base/Random.h"
#include "engine/scene/FrameLoop.h"
#include "game/spatial/distance/KdTree.h"
#include "support/AllocationCounter.h"
#include "support/Near.h"

namespace fernwick {
namespace {

using DistanceChecks = SpatialTest;

// The yardstick for the whole system. A sphere takes its diameter from the x scale alone, so scale
// 4 reaches 2 m whatever y and z say. A box is a unit cube in its own space, and the inverse
// transform takes care of its turn and its uneven scale. Both comparisons count the surface as
// inside.
bool Contains(const DistanceCheckArea& area, Vec3 point) {
    const SceneObject& object = area.Owner();
    if (area.FormType() == AreaFormType::Sphere) return Distance(point, object.Position()) <= object.LocalScale().x / 2;
    return MaxComponent(Abs(object.InverseTransformPoint(point))) <= 0.5f;
}

TEST(DistanceTree, AQueryOnAThreadThatNeverAskedBeforeAllocatesNothing) {
    // The areas are measured in a job, and which thread takes a batch is down to timing: the first to come to one
    // in a quiet second once made room for its marks there.
    std::vector<Vec3> points;
    for (int x = 0; x < 30; ++x) {
        for (int z = 0; z < 30; ++z) points.emplace_back(x * 0.5f - 7.5f, 1, z * 0.5f - 7.5f);
    }
    KdTree tree;
    tree.Rebuild(points);
    std::vector<int> inSphere, inBox;
    // Room for the results is made beforehand, so that any allocation counted below is the tree's
    // own.
    inSphere.reserve(points.size());
    inBox.reserve(points.size());
    // Starts at one, so the check fails unless the thread has really written its count.
    size_t allocations = 1;
    // A fresh thread has none of the per-thread storage that earlier queries may have left on this
    // one. It writes to locals by reference, so it must be joined before they are read.
    std::thread([&] {
        const test::AllocationCounter counter;
        tree.QuerySphere({0, 1, 0}, 2, inSphere);
        tree.QueryBox({0, 1, 0}, Vec3(1), glm::angleAxis(0.5f, Vector::Up), inBox);
        allocations = counter.Count();
    }).join();
    EXPECT_EQ(allocations, 0u);
    // The grid has a step of 0.5 m and a point right at the centre, so a radius of 2 m is four
    // steps and takes in 49 points, those on the rim included.
    EXPECT_EQ(std::ssize(inSphere), std::ranges::count_if(points, [](Vec3 p) { return Distance(p, {0, 1, 0}) <= 2; }));
    EXPECT_FALSE(inBox.empty());
}

TEST(DistanceTree, FindsWhatABruteForceSearchFindsOnTheSurfaceAndAcrossTheLeaves) {
    // A long, thin crowd splits along its length alone, so that a leaf's points may lie far off a query on the other
    // axes; a grid puts points on the faces of axis-aligned boxes and spheres, which count as inside.
    struct Layout {
        const char* name;
        std::vector<Vec3> points;
    };
    std::vector<Vec3> line, grid, scattered;
    for (int i = 0; i < 400; ++i) line.push_back({i * 0.05f, Random::Range(0.0f, 2.0f), Random::Range(-8.0f, 8.0f)});
    for (int x = -8; x <= 8; ++x)
        for (int y = 0; y <= 2; ++y)
            for (int z = -8; z <= 8; ++z) grid.emplace_back(x * 0.5f, y * 0.5f, z * 0.5f);
    for (int i = 0; i < 300; ++i) scattered.push_back(Random::Range(Vec3(-10, 0, -10), Vec3(10, 3, 10)));
    // Comparisons with NaN are false and an infinite offset exceeds any size, so neither point is
    // ever expected. What matters is that building the tree around them loses none of the others.
    scattered[7] = Vec3(std::numeric_limits<float>::quiet_NaN());
    scattered[8] = Vec3(std::numeric_limits<float>::infinity(), 0, 0);
    const Layout layouts[] = {{"line", line}, {"grid", grid}, {"scattered", scattered}};

    for (const Layout& layout : layouts) {
        SCOPED_TRACE(layout.name);
        KdTree tree;
        tree.Rebuild(layout.points);
        for (int query = 0; query < 300; ++query) {
            // Every other query on the grid's own steps and turned by nothing, so that points fall on its surface.
            const bool onTheGrid = query % 2 == 0;
            // Quarters are exact in binary, so nothing is rounded at the surface. A centre at 0.25
            // with a half size of 0.25 has its faces at 0 and 0.5, both of them steps of the grid.
            // The free queries reach to x = 22 because the line runs from 0 to 19.95.
            const Vec3 center = onTheGrid
                                    ? Vec3(Random::Range(-16, 16), Random::Range(0, 4), Random::Range(-16, 16)) * 0.25f
                                    : Random::Range(Vec3(-12, -1, -12), Vec3(22, 4, 12));
            const Vec3 half = onTheGrid ? Vec3(Random::Range(1, 8), Random::Range(1, 4), Random::Range(1, 8)) * 0.25f
                                        : Random::Range(Vec3(0.1f), Vec3(4));
            const Quat rotation = onTheGrid ? Quat(1, 0, 0, 0) : Random::Rotation();
            const Mat3 axes = glm::mat3_cast(rotation);
            std::vector<int> inBox, inSphere, expectedBox, expectedSphere;
            tree.QueryBox(center, half, rotation, inBox);
            tree.QuerySphere(center, half.x, inSphere);
            for (int i = 0; i < std::ssize(layout.points); ++i) {
                const Vec3 offset = layout.points[i] - center;
                // The columns of the rotation matrix are the box's axes, so each product is the
                // distance from the centre along one of them.
                if (std::abs(Dot(offset, axes[0])) <= half.x && std::abs(Dot(offset, axes[1])) <= half.y &&
                    std::abs(Dot(offset, axes[2])) <= half.z)
                    expectedBox.push_back(i);
                if (LengthSquared(offset) <= Square(half.x)) expectedSphere.push_back(i);
            }
            // Vectors compare element by element, so the tree owes its hits in ascending order of
            // index, without repeats, and not just the right set.
            ASSERT_EQ(inBox, expectedBox) << "box " << query;
            ASSERT_EQ(inSphere, expectedSphere) << "sphere " << query;
        }
    }
}

// The set of pairs is built from the enter and leave events alone, then held against the yardstick
// once things have settled. A lost, doubled or stray event shows up either in the callbacks or in
// that comparison.
TEST_F(DistanceChecks, AgreeWithBruteForceWhileMembersComeAndGoEvenFromCallbacks) {
    const auto anywhere = [] { return Random::Range(Vec3(-10, 0, -10), Vec3(10, 2, 10)); };
    std::vector<Ref<DistanceCheckAgent>> agents;
    std::vector<Ref<DistanceCheckArea>> areas;
    // The return type is spelled out because a deduced one would drop the reference and ask for a
    // copy of the component.
    const auto newArea = [&]() -> Ref<DistanceCheckArea> {
        DistanceCheckArea& area = NewArea(Random::Chance(0.5f) ? R"("areaFormType": "Box")" : "", anywhere(),
                                          Random::Range(Vec3(3), Vec3(12)));
        area.Owner().SetRotation(Random::Rotation());
        return area;
    };
    for (int i = 0; i < 150; ++i) agents.push_back(NewAgent("Prop", anywhere()));
    for (int i = 0; i < 8; ++i) areas.push_back(newArea());

    // Callbacks switch agents on and off only while this is set. It must be cleared before the
    // comparison, or a late event could change the membership just as it is being checked.
    bool stirring = true;
    const auto toggleSome = [&](float chance) {
        Component* agent = Random::Pick(agents);
        if (stirring && Random::Chance(chance)) agent->SetEnabled(!agent->IsEnabled());
    };
    std::set<std::pair<Ref<DistanceCheckAgent>, Ref<DistanceCheckArea>>> inside;
    checks->OnAgentInArea.Add([&](DistanceCheckAgent& agent, DistanceCheckArea& area) {
        // An insertion that fails means a second entry without a leave between; an erase that
        // removes nothing below means a leave without an entry.
        EXPECT_TRUE(inside.emplace(agent, area).second);
        toggleSome(0.1f);
    });
    checks->OnAgentLeaveArea.Add([&](DistanceCheckAgent& agent, DistanceCheckArea& area) {
        EXPECT_EQ(inside.erase({agent, area}), 1u);
        toggleSome(0.3f);
    });
    // While the workers are busy, which costs that frame its result.
    FrameLoop::Insert(Phase::Drawing, "Meddle", checks.Get(), [&] { toggleSome(0.3f); });

    // Failed expectations inside the callbacks do not end the test, so the loop itself stops at
    // the first one.
    for (int round = 0; round < 500 && !HasFailure(); ++round) {
        stirring = true;
        for (int frame = 0; frame < 4; ++frame) {
            for (int i = 0; i < 10; ++i) Random::Pick(agents)->Owner().SetPosition(anywhere());
            Random::Pick(areas)->Owner().SetPosition(anywhere());
            toggleSome(1);
            // The newcomer is spawned and takes the slot first, then the old agent that the
            // exchange hands back is destroyed. The list thus stays at 150 live agents.
            std::exchange(Random::Pick(agents), NewAgent("Prop", anywhere()))->Owner().Destroy();
            if (Random::Chance(0.1f)) std::exchange(Random::Pick(areas), newArea())->Owner().Destroy();
            RunFrames();
        }
        stirring = false;
        // One frame to measure the final positions and one more to deliver the news.
        RunFrames(2);

        // Destroyed members send no leave event, so their pairs are dropped here by hand. Pairs of
        // a merely disabled agent are kept: the comparison below holds only if its leave events
        // have removed them.
        std::erase_if(inside, [](const auto& pair) { return !pair.first || !pair.second; });
        for (const Ref<DistanceCheckAgent>& agent : agents) {
            for (const Ref<DistanceCheckArea>& area : areas) {
                ASSERT_EQ(inside.contains({agent, area}),
                          agent->IsEnabled() && Contains(*area, agent->Owner().Position()));
            }
        }
    }
}

// The agent stands at x = 2, exactly on the surface of both shapes: the sphere has a radius of 2
// from its x scale, its zero y and z notwithstanding, and the box is 4 m long.
TEST_F(DistanceChecks, TheSurfaceIsInsideAndNewsComesAFrameLater) {
    NewArea(R"("areaZoneType": "Bar", "areaFunction": "GameZoneArea")", {}, {4, 0, 0});
    DistanceCheckArea& box = NewArea(R"("areaZoneType": "Bar", "areaFormType": "Box")", {}, {4, 1, 1});
    DistanceCheckAgent& agent = NewAgent("Player", {2, 0, 0});
    const auto bar = AreaZoneType::Named("Bar");
    RunFrames();
    EXPECT_TRUE(agent.Areas().empty());
    // The workers may still be at it, but one who joins once the frame has been drawn waits for their next run.
    NewAgent("Prop", {50, 0, 0});
    RunFrames();
    // Both areas are of the same type and are listed one by one, while the play areas hold just
    // the one whose function is the game zone.
    EXPECT_EQ(agent.AreaTypes(), (std::vector{bar, bar}));
    EXPECT_EQ(agent.PlayAreaTypes(), std::vector{bar});

    // A removed area says no goodbyes.
    box.SetEnabled(false);
    // A millimetre beyond both surfaces. The sphere is left in the usual way, but the box was
    // disabled first and so stays in the agent's list.
    agent.Owner().SetPosition({2.001f, 0, 0});
    RunFrames(2);
    EXPECT_EQ(agent.Areas(), std::vector{Ref(box)});
}

// With a scale of 0 the agent in the middle is at distance 0 from an area of radius 0, which the
// rule for surfaces would count as inside. An area without size must hold nobody all the same.
TEST_F(DistanceChecks, AnAreaShrunkToNothingLetsEveryoneGoEvenAtItsMiddleAndTakesThemBackAsItGrows) {
    DistanceCheckArea& area = NewArea("", {}, Vec3(2));
    const std::array agents{Ref(NewAgent("Prop")), Ref(NewAgent("Prop", {0.5f, 0, 0}))};
    const auto inside = [&] {
        return std::ranges::count_if(agents, [](auto& agent) { return !agent->Areas().empty(); });
    };
    RunFrames(2);
    EXPECT_EQ(inside(), 2);
    area.Owner().SetLocalScale(Vec3(0));
    RunFrames(2);
    EXPECT_EQ(inside(), 0);
    area.Owner().SetLocalScale(Vec3(2));
    RunFrames(2);
    EXPECT_EQ(inside(), 2);
}

// The agent at 2.5 m is outside the first radius of 1 and inside the final one of 3. The looks
// fall at 2.8 s, before any growth, at 4.5 s, halfway through it, and at 6.3 s, after its end. The
// wide limits in the middle leave the shape of the growth open.
TEST_F(DistanceChecks, AResizedAreaKeepsItsSizeForThreeSecondsThenGrowsToItsFinalSizeOverThreeMore) {
    SceneObject& object =
        Spawn(R"({"scale": 2, "components": {"DistanceCheckArea": {}, "AreaResizer": {"finishScale": [6, 6, 6]}}})");
    const DistanceCheckAgent& agent = NewAgent("Prop", {2.5f, 0, 0});
    RunSeconds(2.8f);
    EXPECT_EQ(object.LocalScale(), Vec3(2));
    EXPECT_TRUE(agent.Areas().empty());
    RunSeconds(1.7f);
    EXPECT_GT(object.LocalScale().x, 2.5f);
    EXPECT_LT(object.LocalScale().x, 5.5f);
    RunSeconds(1.8f);
    EXPECT_TRUE(test::Near(object.LocalScale(), Vec3(6)));
    EXPECT_EQ(agent.Areas(), std::vector{Ref(*object.GetComponent<DistanceCheckArea>())});
}

// Agents wait 200 m off and enter one a frame. They share 90 spots, since x repeats after 90 and z
// after 3, and the farthest is about 45 m from the centre of an area with a radius of 50.
TEST_F(DistanceChecks, AnAreaThatFillsUpOneAtATimeTakesNewRoomOnlyNowAndThen) {
    // A room that the player walks into, or a sensor carried through the hall, meets more agents from frame to frame.
    NewArea("", {}, Vec3(100));
    constexpr int Count = 1500;
    std::vector<Ref<DistanceCheckAgent>> agents;
    for (int i = 0; i < Count; ++i) agents.emplace_back(&NewAgent("Prop", {0, 0, 200}));
    RunFrames(2);
    // Counting begins after two frames, so that the room taken for the agents as they join is left
    // out.
    const test::AllocationWatch allocations;
    for (int i = 0; i < Count; ++i) {
        agents[i]->Owner().SetPosition({float(i % 90) - 45, 0, float(i % 3) - 1});
        RunFrames(1);
    }
    RunFrames(2);
    EXPECT_EQ(std::ranges::count_if(agents, [](auto& agent) { return !agent->Areas().empty(); }), Count);
    // Storage that doubles reaches 1500 in about eleven steps, which leaves some space for several
    // lists; an allocation for each arrival would far exceed the limit.
    EXPECT_LT(allocations.Count(), 40u) << "room for as many as it holds, taken a few times over";
}

// The listeners are registered in the reverse of the order expected, so the result cannot come
// from the order of registration. The agent stays inside for the rest of the run, so a repeated
// report would lengthen the string as well.
TEST_F(DistanceChecks, PatternsHearOnlyWhatTheyAskedForAndInAFixedOrder) {
    DistanceCheckArea& area = NewArea(R"("areaZoneType": "Bar", "areaFunction": "GameZoneArea")", {}, Vec3(2));
    DistanceCheckAgent& agent = NewAgent("Player");
    const auto player = CheckAgentType::Named("Player");
    const auto bar = AreaZoneType::Named("Bar");
    std::string heard;
    const auto say = [&](char name) {
        return DistanceCheckEvents::Listener(checks.Get(), [&heard, name] { heard += name; });
    };

    agent.OnAgentInArea.Add([&] { heard += "own"; });
    checks->OnAgentInArea.Add([&] { heard += " all "; });
    checks->RegisterEventOnInAreaZoneAnyAgent(bar, say('8'));
    checks->RegisterEventOnInAreaFunctionAnyAgent(AreaFunction::GameZoneArea, say('7'));
    checks->RegisterEventOnInAreaIdAnyAgent(area.InstanceId(), say('6'));
    checks->RegisterEventOnInAreaForAgent(agent.InstanceId(), DistanceCheckEvents::AnyZone, say('5'));
    checks->RegisterEventOnInAreaForAgent(agent.InstanceId(), bar, say('4'));
    checks->RegisterEventOnInArea(player, bar, AreaFunction::GameZoneArea, say('3'));
    checks->RegisterEventOnInAreaId(player, area.InstanceId(), say('2'));
    checks->RegisterEventOnInArea(player, bar, AreaFunction::Any, say('1'));

    // The next three differ from the event in one respect each: the area's function, the agent's
    // type, and leaving instead of entering. An x in the string tells of a filter that let
    // something through.
    checks->RegisterEventOnInArea(player, bar, AreaFunction::BatchingArea, say('x'));
    checks->RegisterEventOnInAreaId(CheckAgentType::Named("Actor"), area.InstanceId(), say('x'));
    checks->RegisterEventOnLeaveAreaZoneAnyAgent(bar, say('x'));
    // The listener is removed through a second one built from the same object and method, so the
    // two must compare equal. Were it left in place, the agent's entry would destroy the area,
    // which the last line looks up again.
    checks->RegisterEventOnInAreaZoneAnyAgent(bar, {&area, &Component::Destroy});
    checks->RemoveEventOnInAreaZoneAnyAgent(bar, {&area, &Component::Destroy});
    RunFrames(3);
    EXPECT_EQ(heard, "12345678 all own");
    EXPECT_EQ(FindComponents<DistanceCheckArea>().back()->ZoneType(), bar);
}

}  // namespace
}  // namespace fernwick
