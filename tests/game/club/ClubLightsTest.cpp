/*
 * Exercises the club's lights at two levels. The stroboscope job is run by hand on a bare fixture
 * with a chosen time step, so its beams, colours and spots can be worked out exactly. The scene
 * tests spawn prefabs or small objects, let frames pass and read what the components show. Many
 * steps build on the state left by the step before, so their order matters.
 */
#include "game/club/strobocubes/StrobocubeCollider.h"
#include "game/club/strobocubes/StrobocubesLogic.h"
#include "game/club/stroboscopes/StroboscopeUpdateJob.h"
#include "game/spatial/SpatialTest.h"
#include "support/Near.h"

namespace fernwick {
namespace {

using test::Near;

using ClubLightsTest = SpatialTest;

TEST(StroboscopeJobTest, SwingsAtHalfSpeedAndLightsTheBeamsInTurn) {
    NativeStroboscope fixture{.settings = {.rotateAngle = {0, 40, 0},
                                           .stroboLineGradientA = Gradient::Between(Color::Black, Color::Red),
                                           .colorChangeSpeed = 0.5f,
                                           .alphaSwitchDuration = 0.5f}};
    // The time step equals alphaSwitchDuration, so one run is one step of the beams' pattern: dark
    // after the first, beam 0 after the second, beam 1 after the fourth.
    const StroboscopeUpdateJob job{.stroboscopes = {&fixture, 1}, .deltaTime = 0.5f};
    const auto lit = [&] { return Vec2(fixture.lines[0].data.x, fixture.lines[1].data.x); };

    job.Run(0);
    EXPECT_LT(Angle(fixture.headRotation, Euler(0, -20, 0)), 0.1f);
    EXPECT_EQ(lit(), Vec2(0, 0));
    job.Run(0);
    EXPECT_EQ(lit(), Vec2(1, 0));
    // Two runs of 0.5 s at a colour speed of 0.5 come to 0.5, halfway from black to red, hence the
    // red of 0.5.
    EXPECT_EQ(fixture.shadows[0].color, (Color{0.5f, 0, 0, 0.15f}));
    job.Run(0);
    job.Run(0);
    EXPECT_EQ(lit(), Vec2(0, 1));

    // With the switch off the pattern is held as it stands, not reset: two more steps leave beam 1
    // lit.
    fixture.settings.alphaSwitch = false;
    job.Run(0);
    job.Run(0);
    EXPECT_EQ(lit(), Vec2(0, 1));
}

// The pad reaches 2 m from its middle at height 1, the floor 10 m by 6 m at height 0, and a spot
// lies 0.005 above its surface. From (2, 3, 0) along (1, -1, 0) the ray is at x = 4 when it
// reaches the pad's height, so it misses and lands on the floor at x = 5. The last three cases hit
// neither surface and keep that spot, so they only hold in this order and with one fixture for the
// whole table.
TEST(StroboscopeJobTest, ASpotLiesOnThePadElseOnTheFloorElseWhereItWas) {
    const struct {
        Vec3 lamp, direction, spot;
    } cases[] = {
        {{0, 3, 0}, {1, -2, 0}, {1, 1.005f, 0}},    {{2, 3, 0}, Vector::Down, {2, 1.005f, 0}},
        {{2, 3, 0}, {1, -1, 0}, {5, 0.005f, 0}},    {{0, 3, 7}, Vector::Down, {5, 0.005f, 0}},
        {{0, 3, 0}, Vector::Right, {5, 0.005f, 0}}, {{0, 3, 0}, Vector::Up, {5, 0.005f, 0}},
    };
    NativeStroboscope fixture;
    StroboscopeUpdateJob job{.stroboscopes = {&fixture, 1}, .dancePad = {{0, 1, 0}, {4, 4}}, .floor = {{}, {20, 12}}};
    for (const auto& [lamp, direction, spot] : cases) {
        fixture.mount = Trs(lamp, IdentityRotation);
        job.beams[0].raycastDirection = direction;
        job.Run(0);
        EXPECT_TRUE(Near(PositionOf(fixture.shadows[0].transform), spot)) << fmt::format("{} {}", lamp, direction);
    }
}

TEST_F(ClubLightsTest, TheClubsBeamsSweepAndTogetherFlashLessThanThreeTimesASecond) {
    const SceneObject& rig = Spawn(R"({"prefab": "scenes/main/stroboscopes"})");
    const Ref<InstancedRenderer> beams = rig.Find("Beams")->GetComponent<InstancedRenderer>();
    const auto pattern = [&] {
        std::vector<float> lit;
        for (const DrawInstance& beam : beams->Instances()) lit.push_back(beam.data.x);
        return lit;
    };
    RunSeconds(2);
    const Quat head = rig.Find("West/Head")->Rotation();

    int flashes = 0;
    float sweep = 0;
    for (int frame = 0; frame < 600; ++frame) {
        const std::vector<float> before = pattern();
        RunFrames();
        // A frame counts once however many beams changed in it. Fewer than 30 changes in 600
        // frames means more than 20 frames to a change on average, which is under three a second
        // at 60 frames a second.
        flashes += pattern() != before;
        // Measured from the pose at the start, not from the frame before, so a slow swing adds up.
        sweep = Max(sweep, Angle(head, rig.Find("West/Head")->Rotation()));
    }
    // The lower bound keeps a rig whose beams do not change from passing.
    EXPECT_GT(flashes, 5);
    EXPECT_LT(flashes, 30);
    EXPECT_GT(sweep, 15);
}

TEST_F(ClubLightsTest, CubesBurnOnlyWhileTheyAreNearestToATaggedAgent) {
    const auto cubes = Spawn(R"({"prefab": "scenes/main/dance_floor",
                  "components": {"DanceFloorZoneInteraction": null, "ZoneTutorialHint": null}})")
                           .GetComponentsInChildren<Strobocube>();
    // The floor wakes from its middle as the club opens: by 6 s its area covers the whole floor.
    RunSeconds(6.5f);
    // Agents stay where they were last put, so each call below starts from the places left by the
    // calls before it.
    const auto litAfter = [&](DistanceCheckAgent& agent, Vec3 place) {
        agent.Owner().SetPosition(place);
        RunFrames(4);
        std::vector<int> lit;
        for (int i = 0; i < std::ssize(cubes); ++i) {
            if (cubes[i]->BaseColorWeight() == 1) lit.push_back(i);
        }
        return lit;
    };
    const Vec3 away{9, 0, 0};
    const Vec3 corner{-2.8f, 1, -2.6f};
    DistanceCheckAgent& first = NewAgent("Actor", away);
    DistanceCheckAgent& second = NewAgent("Actor", away);
    first.Owner().AddComponent<StrobocubeAffectorTag>();
    second.Owner().AddComponent<StrobocubeAffectorTag>();

    // This agent stands in the middle of the floor but has no StrobocubeAffectorTag, so no cube
    // lights.
    EXPECT_EQ(litAfter(NewAgent("Prop", away), {0, 0, 0}), std::vector<int>());
    EXPECT_EQ(litAfter(first, corner), std::vector{0});
    EXPECT_EQ(litAfter(second, corner), std::vector{0});
    // The second agent still holds cube 0 while the first moves 0.6 m along z to cube 10. Ten
    // cubes thus make a row along x, and cube 10 is column 0 of row 1, the UV point checked at the
    // end.
    EXPECT_EQ(litAfter(first, corner + Vec3(0, 0, 0.6f)), (std::vector{0, 10}));
    EXPECT_EQ(litAfter(second, away), std::vector{10});
    EXPECT_EQ(litAfter(first, away), std::vector<int>());
    EXPECT_EQ(cubes[10]->UVPoint(), Vec2(0, 1));
}

TEST_F(ClubLightsTest, ALoneFixtureCanBeAimedAndColoured) {
    Stroboscope& fixture =
        *Spawn(R"({"prefab": "prefabs/fixtures/stroboscope", "rotation": [50, 90, 0]})").GetComponent<Stroboscope>();
    const Vec3 targets[] = {{0, -3, 4}, {-2, -3, 0}};
    fixture.CalculateOrigins(targets[0], targets[1]);
    fixture.UpdatePropertyBlock(false, Color::Red, Color::Blue, Color::White, Color::White);

    // Both directions are compared in world space, so the fixture's own tilt has to be allowed for
    // when it aims. The beam's index doubles as the expected alpha: the false passed above leaves
    // beam 0 at 0 and beam 1 at 1.
    for (const int beam : {0, 1}) {
        const SceneObject& origin = fixture.RaycastOrigin(beam);
        EXPECT_LT(Angle(origin.Forward(), targets[beam] - origin.Position()), 0.1f);
        EXPECT_EQ(fixture.StroboLine(beam).Properties().GetFloat("_AlphaMultiplier"), beam);
    }
    EXPECT_EQ(fixture.StroboLine(1).Properties().GetColor("_BaseColor"), Color::Blue);
}

// The list has to be read from inside a frame, since it is empty again once the frame is over;
// that is why a component keeps the largest size it saw in Update. The visitor has two colliders
// on one body, yet the size stays 1.
TEST_F(ClubLightsTest, ACubesTriggerListsEachVisitorOnceAndOnlyForTheFrame) {
    struct Reader : Component {
        void Update() override { most = Max(most, GetComponent<StrobocubeCollider>()->ObjectsInZone().size()); }
        size_t most = 0;
    };
    SceneObject& cube = Spawn(R"({"components": {"BoxCollider": {"isTrigger": true}, "StrobocubeCollider": {}}})");
    const Reader& reader = cube.AddComponent<Reader>();
    Spawn(R"({"components": {"RigidBody": {"useGravity": false}, "BoxCollider": {}, "SphereCollider": {}}})");
    RunFrames(6);
    EXPECT_EQ(reader.most, 1u);
    EXPECT_TRUE(cube.GetComponent<StrobocubeCollider>()->ObjectsInZone().empty());
}

}  // namespace
}  // namespace fernwick
