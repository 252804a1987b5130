/*
 * Checks simulated ropes in a running scene, then the curve functions by themselves. The rope
 * tests build a small scene with Hang, let time run until the rope has settled or is in the middle
 * of a movement, and compare particle positions with lengths worked out by hand. Particles lie 0.1
 * m apart in these scenes, so particle 10 is the end of a rope of one metre. The curve tests need
 * no scene: they call the functions and jobs directly on short lists of points.
 */
#include "engine/scene/FrameLoop.h"
#include "game/visuals/rope/Rope.h"
#include "game/visuals/rope/RopeConnection.h"
#include "game/visuals/rope/RopeCurves.h"
#include "game/visuals/rope/simulation/RigidbodyExtensions.h"
#include "support/EngineTest.h"
#include "support/Near.h"

namespace fernwick {
namespace {

using test::Near;

class Ropes : public test::EngineTest {
protected:
    /// A metre of rope along +X, 2 m up, pinned by its start. `end` are the settings of a connection at its end.
    static Rope& Hang(std::string_view end = "", std::string_view more = "", std::string_view weight = "{}") {
        // Doubled braces are literal ones for fmt. The three gaps are filled in the order weight,
        // more, end, unlike the parameters. `more` and `end` are put in after an existing setting,
        // so they have to start with a comma or be empty, while `weight` is a whole object.
        const SceneObject& root = Spawn(fmt::format(R"({{"position": [0, 2, 0], "children": {{"Hook": {{}},
            "Weight": {}, "Rope": {{"components": {{
            "Rope": {{"spawnPoints": [[0, 0, 0], [1, 0, 0]], "simulation": {{"energyLoss": 0.02}} {},
                     "ropePreProcessors": [".:RopeConnection#start", ".:RopeConnection#end"]}},
            "RopeConnection#start": {{"transformSettings": {{"transform": "../Hook"}}}},
            "RopeConnection#end": {{"ropeLocation": 1 {}}}}}}}}}}})",
                                                    weight, more, end));
        // Only the rope is returned; tests get to the hook and the weight through its root.
        return *root.GetComponentInChildren<Rope>();
    }
};

TEST_F(Ropes, OneHangsStraightDownAtItsLengthAndComesToRest) {
    Rope& rope = Hang();
    RunSeconds(8);
    // The hook is at y = 2 and the rope is 1 m long, so its free end comes to rest at y = 1.
    EXPECT_TRUE(Near(rope.GetPositionAt(10), Vec3(0, 1, 0), 0.02f));
    EXPECT_FALSE(rope.IsChanged());
}

TEST_F(Ropes, OneAtRestStopsSteppingAndWakesWhenItsAnchorMovesOrABodyFallsOnIt) {
    Rope& rope = Hang("", R"(, "collisions": {"enabled": true, "stride": 1})");
    SceneObject& hook = *rope.Owner().Root().Find("Hook");
    RunSeconds(8);
    ASSERT_TRUE(rope.IsResting());
    const Vec3 rest = rope.GetPositionAt(10);
    RunSeconds(1);
    // Compared exactly, without a tolerance: a resting rope takes no steps, so not even a tiny
    // drift is allowed.
    EXPECT_EQ(rope.GetPositionAt(10), rest);

    hook.SetPosition(hook.Position() + Vec3(0.5f, 0, 0));
    // One frame has to be enough to notice the moved hook and wake the rope.
    RunFrames();
    EXPECT_FALSE(rope.IsResting());
    RunSeconds(8);
    EXPECT_TRUE(Near(rope.GetPositionAt(10), rest + Vec3(0.5f, 0, 0), 0.02f));
    ASSERT_TRUE(rope.IsResting());

    // A ball dropped past its lower half, a little to one side, shoves it aside on its way down.
    Spawn(
        R"({"position": [0.56, 1.8, 0], "components": {"RigidBody": {"mass": 1}, "SphereCollider": {"radius": 0.1}}})");
    // Keeps the largest shift, as the rope swings back once the ball has passed. The ball reaches
    // from x = 0.46 to 0.66 and the rope hangs near 0.5, so they touch off centre and the push
    // goes sideways.
    float shoved = 0;
    for (int frame = 0; frame < 60; ++frame) {
        RunFrames();
        shoved = Max(shoved, Abs(rope.GetPositionAt(8).x - (rest.x + 0.5f)));
    }
    EXPECT_GT(shoved, 0.02f);
}

TEST_F(Ropes, OneLiesOnAColliderInsteadOfFallingThrough) {
    Spawn(R"({"position": [0, 1, 0], "components": {"BoxCollider": {"size": [4, 1, 4]}}})");
    Rope& rope = Hang("", R"(, "collisions": {"enabled": true, "stride": 1})");
    RunSeconds(4);
    // The box is 1 m high around y = 1, so its top is at 1.5, and the particle's centre rests
    // 0.075 m above it. Falling through, the end would hang at y = 1.
    EXPECT_NEAR(rope.GetPositionAt(10).y, 1.5f + 0.075f, 0.01f);
}

TEST_F(Ropes, OneHoldsUpABodyAndNeitherMovesNorPushesInAPause) {
    Rope& rope = Hang(
        R"(, "type": "TwoWayCouplingBetweenRigidbodyAndRope", "rigidbodySettings": {"body": "../Weight"})", "",
        R"({"position": [1, 0, 0], "components": {"RigidBody": {"mass": 0.1}, "SphereCollider": {"radius": 0.05}}})");
    const RigidBody& weight = *rope.Owner().Root().GetComponentInChildren<RigidBody>();
    // Stops in mid-swing, where both the rope and the body are moving, so that a pause that failed
    // to hold either would show.
    RunSeconds(0.3f);
    Time::SetScale(0);
    const auto before = std::pair(rope.GetPositionAt(5), weight.Velocity());
    RunSeconds(2);
    // Exact equality again: neither a step of the rope nor a push on the body may happen at time
    // scale 0.
    EXPECT_EQ(std::pair(rope.GetPositionAt(5), weight.Velocity()), before);

    Time::SetScale(1);
    RunSeconds(10);
    // An unstretched rope would hold the body at 2 - 1 = 1. The expected height is a little lower
    // because the weight stretches the rope, and the wide tolerance leaves room for that.
    EXPECT_NEAR(weight.Position().y, 0.9f, 0.25f);
}

TEST_F(Ropes, ParticlesAreOffLimitsWhileComputingButASplitWaitsForThem) {
    Rope& rope = Hang(R"(, "transformSettings": {"transform": "../Weight"})", "", R"({"position": [1, 0, 0]})");
    std::array<Ref<Rope>, 2> pieces;
    // Runs in the middle of the frame, while the rope's steps are being computed. Reading a
    // particle there throws, but a split is accepted and yields both pieces.
    FrameLoop::Insert(Phase::Animation, "Cut", &rope, [&] {
        EXPECT_THROW(rope.GetPositionAt(0), std::invalid_argument);
        pieces = rope.SplitAt(5);
    });
    RunSeconds(8);
    for (int side = 0; side < 2; ++side) {
        // Cut between its two connections, the rope leaves the start connection on one piece and
        // the end connection on the other.
        EXPECT_EQ(pieces[side]->GetComponents<RopeConnection>().size(), 1u);
        // Each piece hangs straight down from its own anchor, the first at x = 0 and the second at
        // x = 1, so the expected x equals the index.
        EXPECT_NEAR(pieces[side]->GetPositionAt(2).x, static_cast<float>(side), 0.02f);
    }
}

TEST_F(Ropes, AScaledOneIsMeasuredInTheWorldAndDegenerateOnesStayFinite) {
    Rope& scaled =
        *Spawn(R"({"scale": 2, "components": {"Rope": {"spawnPoints": [[0, 0, 0], [1, 0, 0]]}}})").GetComponent<Rope>();
    EXPECT_FLOAT_EQ(scaled.GetMeasurements().realCurveLength, 2);
    // The scale makes the rope 2 m long in the world, so particle 10 is its middle at x = 1 and
    // not its end.
    EXPECT_TRUE(Near(scaled.GetPositionAt(10), Vec3(1, 0, 0)));

    // Both spawn points coincide, so the rope has no length and no direction. A division by that
    // length would put NaN into the poses of the bones.
    const SceneObject& dot = Spawn(R"({"children": {"A": {}, "B": {}, "C": {}}, "components": {
        "Rope": {"ropeRenderer": ".", "spawnPoints": [[0, 0, 0], [0, 0, 0]], "collisions": {"selfCollisionRadius": 0.1}},
        "RopeSkinnedMeshRenderer": {"subdivisions": 0, "skinnedBones": ["A", "B", "C"]}}})");
    // No spawn points at all: the length has to be 0 rather than an error.
    Rope& empty = *Spawn(R"({"components": {"Rope": {}}})").GetComponent<Rope>();
    RunFrames(5);
    EXPECT_TRUE(IsFinite(dot.Find("C")->WorldPose()));
    EXPECT_EQ(empty.GetCurrentLength(), 0);
}

TEST_F(Ropes, ABodysInertiaTurnsWithItsPrincipalAxesAndWithTheBody) {
    RigidBody& body =
        *Spawn(R"({"components": {"RigidBody": {"mass": 1}, "SphereCollider": {}}})").GetComponent<RigidBody>();
    // Three different values, and below two turns about different axes, so that a swapped axis or
    // a wrong order of rotations changes the result.
    const Vec3 principal{1, 2, 3};
    const Quat axes = AngleAxis(30, Vector::Forward), turn = AngleAxis(45, Vector::Right);
    body.SetInertiaTensor(principal, axes);
    body.SetRotation(turn);
    const Mat3 local = RigidbodyExtensions::GetLocalInertiaTensor(body);
    const Mat3 world = RigidbodyExtensions::GetInertiaTensor(body);
    // Each principal axis, in the body's axes and in the world's, is only stretched by its own value.
    for (int i = 0; i < 3; ++i) {
        // Column i of the identity is a unit vector; turned by `axes` it becomes the principal
        // axis in the body's space, and `turn` then takes it into the world.
        const Vec3 own = axes * Mat3(1)[i];
        EXPECT_TRUE(Near(local * own, own * principal[i]));
        EXPECT_TRUE(Near(world * (turn * own), turn * own * principal[i]));
    }
    // A matrix times its inverse gives the identity, checked column by column.
    const Mat3 product = world * RigidbodyExtensions::GetInvInertiaTensor(body);
    for (int column = 0; column < 3; ++column) EXPECT_TRUE(Near(product[column], Mat3(1)[column]));
}

TEST(RopeCurves, TwoPointsAreKeptApartAndParticlesPlacedBetweenOrAfterSteps) {
    struct Case {
        Vec3 point, other;
        float distance, stiffness;
        Vec3 expectedPoint, expectedOther;
    };
    // Each point moves by the stiffness times the error. In the first case the points are 2 apart
    // instead of 1, so each moves 0.5 * 1 inwards; in the second they are 1 too close and each
    // moves 0.25 outwards. Coinciding points have no direction to part in and stay put.
    for (const Case& c : {Case{{0, 0, 0}, {2, 0, 0}, 1, 0.5f, {0.5f, 0, 0}, {1.5f, 0, 0}},
                          Case{{0, 0, 0}, {0, 1, 0}, 2, 0.25f, {0, -0.25f, 0}, {0, 1.25f, 0}},
                          Case{{1, 1, 1}, {1, 1, 1}, 1, 1, {1, 1, 1}, {1, 1, 1}}}) {
        Vec3 point = c.point, other = c.other;
        RopeCurves::KeepAtDistance(point, other, c.distance, c.stiffness);
        EXPECT_TRUE(Near(point, c.expectedPoint));
        EXPECT_TRUE(Near(other, c.expectedOther));
    }

    // Steps of a fiftieth of a second, and a hundredth since the last.
    const std::vector<Vec3> previous{{0, 0, 0}, {1, 1, 1}}, positions{{1, 0, 0}, {1, 1, 1}};
    // Sized beforehand, as each Run(i) writes just element i.
    std::vector<Vec3> between(2), after(2);
    for (int i = 0; i < 2; ++i) {
        // The time since the last step is 50 * 0.01 = 0.5 of a step. Between the steps that gives
        // 0 + 0.5 * 1 = 0.5, and beyond the newer one 1 + 0.5 * 1 = 1.5. The second particle
        // hasn't moved and must come out exactly unchanged.
        RopeCurves::InterpolatePositionsJob{positions, previous, 50, 0.01f, between}.Run(i);
        RopeCurves::ExtrapolatePositionsJob{positions, previous, 50, 0.01f, after}.Run(i);
    }
    EXPECT_TRUE(Near(between[0], {0.5f, 0, 0}));
    EXPECT_TRUE(Near(after[0], {1.5f, 0, 0}));
    EXPECT_EQ(between[1], positions[1]);
    EXPECT_EQ(after[1], positions[1]);
}

TEST(RopeCurves, SmoothingCutsCornersAndSimplifyingKeepsThem) {
    const std::vector<Vec3> corner{{0, 0, 0}, {2, 0, 0}, {4, 0, 0}, {4, 4, 0}};
    std::vector<Vec3> result;
    // (2, 0, 0) lies on the line from (0, 0, 0) to (4, 0, 0), within the tolerance of 0.1, and is
    // dropped; the corner lies far off the line between the ends and stays.
    RopeCurves::RamerDouglasPeuckerJob{corner, result, 0.1f}.Run();
    EXPECT_EQ(result, (std::vector{corner[0], corner[2], corner[3]}));
    // Takes the segment from (4, 0, 0) to (4, 4, 0) and puts points at a quarter and three
    // quarters of it, keeping the first point but not the last. The job has to replace what the
    // run before left in `result`.
    RopeCurves::SmoothPointsJob{std::span(corner).last(2), result, 1}.Run();
    EXPECT_EQ(result, (std::vector<Vec3>{{4, 0, 0}, {4, 1, 0}, {4, 3, 0}}));
}

TEST(RopeCurves, PointsAlongACurveWalkOnAndStopAtItsEnd) {
    // A corner with a doubled point in it, which is a segment of no length.
    const std::vector<Vec3> curve{{0, 0, 0}, {2, 0, 0}, {2, 0, 0}, {2, 2, 0}};
    std::vector<Vec3> points(9);
    // The curve is 4 long. The fourth point, at 3 * 0.75 = 2.25, is 0.25 past the corner; from the
    // seventh, at 4.5, the end is repeated until the list is full.
    RopeCurves::GetPointsAlongCurve(curve, 0.75f, points);
    EXPECT_EQ(points, (std::vector<Vec3>{{0, 0, 0},
                                         {0.75f, 0, 0},
                                         {1.5f, 0, 0},
                                         {2, 0.25f, 0},
                                         {2, 1, 0},
                                         {2, 1.75f, 0},
                                         {2, 2, 0},
                                         {2, 2, 0},
                                         {2, 2, 0}}));

    RopeCurves::CurveCursor cursor;
    // Of the distance 3, the first segment takes 2 and the last one 1. The cursor then aims at
    // index 3, having passed the doubled point without dividing by its zero length.
    EXPECT_EQ(RopeCurves::GetPointAlongCurve(curve, 3, cursor), Vec3(2, 1, 0));
    EXPECT_EQ(cursor.currentTargetIndex, 3);
    EXPECT_EQ(RopeCurves::GetPointAlongCurve(curve, 4.5f, cursor), Vec3(2, 2, 0));
    EXPECT_EQ(RopeCurves::GetPointAlongCurve(curve, 5, cursor), Vec3(2, 2, 0));
    // Past the end the cursor stays on the last point, so it can be used for further calls.
    EXPECT_EQ(cursor.currentTargetIndex, 3);

    // A single point has no segment to walk along and is refused.
    EXPECT_THROW(RopeCurves::GetPointAlongCurve(std::span(curve).first(1), 0), std::invalid_argument);
    // One past the last of the four points: a cursor that doesn't fit the curve must throw instead
    // of reading outside it.
    cursor.currentTargetIndex = 4;
    EXPECT_THROW(RopeCurves::GetPointAlongCurve(curve, 0, cursor), std::out_of_range);
}

}  // namespace
}  // namespace fernwick
