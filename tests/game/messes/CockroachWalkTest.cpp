/*
 * Moves two kinds of path walker through small scenes and compares their positions frame by frame
 * with what the geometry allows. The randomized walker goes between the corners of a triangle, and
 * its tests cover speed, heading, pauses, and how stopping, resetting and disabling combine. The
 * looping runner goes round a unit square in a fixed time, so its place can be predicted from the
 * seconds that have passed. Positions after a stop are compared exactly, since a stopped walker
 * must not drift at all.
 */
#include "engine/scene/services/Installer.h"
#include "game/messes/cockroaches/PathRepeater.h"
#include "game/messes/cockroaches/RandomizedPathRepeater.h"
#include "support/EngineTest.h"

namespace fernwick::test {
namespace {

/// A walker between three points a metre apart, a metre a second.
class CockroachWalkTest : public engine::test::EngineTest {
protected:
    CockroachWalkTest() {
        scene = Spawn(R"({"components": {
                "PersistentUpdateService": {}, "PersistentUpdateServiceInstaller": {"persistentUpdateService": "."}},
            "children": {
                "A": {"position": [0, 0, 0]}, "B": {"position": [1, 0, 0]}, "C": {"position": [0, 0, 1]},
                "Walker": {"position": [0, 0, 0], "components": {"RandomizedPathRepeater": {
                    "moveSpeed": 1, "pathPoints": ["../A", "../B", "../C"]}}}}})");
        walker = scene->Find("Walker")->GetComponent<RandomizedPathRepeater>();
    }

    // Two millimetres of tolerance is far less than the 17 or so that a moving frame covers, so
    // passing near a point rarely counts as being on it.
    bool OnAPoint() const {
        return std::ranges::any_of(walker->Points(), [&](Vec3 point) { return Distance(point, Position()) < 0.002f; });
    }
    Vec3 Position() const { return walker->Owner().Position(); }

    Ref<SceneObject> scene;
    Ref<RandomizedPathRepeater> walker;
};

TEST_F(CockroachWalkTest, RunsInStraightLinesAtItsSpeedFacingAwayFromWhereItGoesAndPausesAtPoints) {
    float longest = 0;
    int arrivals = 0;
    // The walker is spawned where A is, so starting as true keeps that first stand from counting
    // as an arrival.
    bool wasOnAPoint = true;
    // At 60 frames a second this is ten seconds. The longest leg, from B to C, is about 1.41 m, so
    // three legs take at most some 4.3 seconds and the rest is left for pauses.
    for (int frame = 0; frame < 600; ++frame) {
        const Vec3 before = Position();
        RunFrames(1);
        const Vec3 step = Position() - before;
        longest = std::max(longest, Length(step));
        // Frames spent pausing are passed over: a step of no length has no direction, and dividing
        // by its length would give NaN.
        if (Length(step) > 0.0001f) {
            // The model is built facing backwards, so its forward axis points back along its way.
            EXPECT_GT(Dot(walker->Owner().Forward(), -step / Length(step)), 0.999f);
            // Straight lines between points: it stays within the triangle that they make.
            EXPECT_GE(Position().x, -0.001f);
            EXPECT_GE(Position().z, -0.001f);
            // The side from B to C is the line x + z = 1; the two checks above cover the sides
            // along the axes.
            EXPECT_LE(Position().x + Position().z, 1.001f);
        }
        const bool onAPoint = OnAPoint();
        // Counts the change from off to on, so a pause of many frames on one point is a single
        // arrival.
        if (onAPoint && !wasOnAPoint) ++arrivals;
        wasOnAPoint = onAPoint;
    }
    EXPECT_LE(longest, 1.0f / 60 + 0.001f) << "a metre a second";
    EXPECT_GE(arrivals, 3);
}

TEST_F(CockroachWalkTest, StoppedItStaysPutAndResetItStandsOnAPointAndWalksAgain) {
    RunSeconds(0.7f);
    walker->StopMoving();
    const Vec3 stopped = Position();
    RunSeconds(1);
    EXPECT_EQ(Position(), stopped);
    walker->ResetState();
    // No frame runs in between, so ResetState itself has to place the walker and set it going.
    EXPECT_TRUE(OnAPoint());
    EXPECT_TRUE(walker->IsMoving());
    // Disabling alone must end the movement and clear the velocity, without a call to StopMoving.
    walker->SetEnabled(false);
    EXPECT_FALSE(walker->IsMoving());
    EXPECT_EQ(walker->CurrentVelocity(), Vec3(0));
}

TEST_F(CockroachWalkTest, AStopLastsWhileItsAreaSleepsAndWakesAgain) {
    RunSeconds(0.7f);
    walker->StopMoving();
    const Vec3 stopped = Position();
    // Disabling and enabling the component stands for its area going to sleep and waking; the stop
    // made before must outlive both.
    walker->SetEnabled(false);
    RunSeconds(0.2f);
    walker->SetEnabled(true);
    RunSeconds(1);
    EXPECT_FALSE(walker->IsMoving());
    EXPECT_EQ(Position(), stopped) << "held or tied to a balloon, it does not walk off once the player comes near";

    walker->SetEnabled(false);
    // The order is kept while the component is disabled, but IsMoving() stays false until it is
    // enabled again.
    walker->StartMoving();
    EXPECT_FALSE(walker->IsMoving()) << "asleep";
    walker->SetEnabled(true);
    RunSeconds(3);
    EXPECT_NE(Position(), stopped) << "told to walk while asleep, it walks once awake";
}

class CockroachLoopTest : public engine::test::EngineTest {};

TEST_F(CockroachLoopTest, GoesRoundASmoothClosedLoopThroughItsPointsOnceALapFacingBackwards) {
    // The points are the corners of a unit square. The expected length of 4 is the sum of its
    // straight sides, with the closing one from D to A, and over a duration of 4 seconds that
    // gives a speed of 1.
    SceneObject& scene = Spawn(R"({"children": {
        "A": {"position": [0, 0, 0]}, "B": {"position": [1, 0, 0]}, "C": {"position": [1, 0, 1]}, "D": {"position": [0, 0, 1]},
        "Runner": {"components": {"PathRepeater": {"duration": 4, "pathPoints": ["../A", "../B", "../C", "../D"]}}}}})");
    const Ref<PathRepeater> runner = scene.Find("Runner")->GetComponent<PathRepeater>();
    EXPECT_FLOAT_EQ(runner->PathLength(), 4);
    EXPECT_FLOAT_EQ(runner->PathVelocity(), 1);
    RunFrames(1);
    EXPECT_LT(Distance(runner->Owner().Position(), Vec3(0, 0, 0)), 0.05f) << "it starts on the first point";

    Vec3 before = runner->Owner().Position();
    float farthest = 0;
    // 120 frames are two seconds, half of the four-second lap, which should end near C.
    for (int frame = 0; frame < 120; ++frame) {
        RunFrames(1);
        const Vec3 step = runner->Owner().Position() - before;
        if (Length(step) > 0.0001f) {
            // Its heading is the loop's tangent, which a frame's chord meets at an angle in the tight bends.
            EXPECT_GT(Dot(runner->Owner().Forward(), -Normalized(step)), 0.8f);
        }
        farthest = std::max(farthest, Distance(runner->Owner().Position(), Vec3(0)));
        before = runner->Owner().Position();
    }
    // C lies about 1.414 from the origin, so 1.3 is passed only close to that corner.
    EXPECT_GT(farthest, 1.3f) << "half a lap takes it to the far corner";
    EXPECT_LT(Distance(runner->Owner().Position(), Vec3(1, 0, 1)), 0.15f);
    RunSeconds(2);
    EXPECT_LT(Distance(runner->Owner().Position(), Vec3(0, 0, 0)), 0.15f) << "a lap in four seconds";
    // This runs past the end of the first lap, where a path that did not repeat would have
    // stopped.
    RunSeconds(1);
    EXPECT_TRUE(runner->IsMoving()) << "round and round";
    runner->StopMoving();
    const Vec3 stopped = runner->Owner().Position();
    RunSeconds(0.5f);
    EXPECT_EQ(runner->Owner().Position(), stopped);
}

}  // namespace
}  // namespace fernwick::test
