/*
 * Checks how the brain moves the real camera between virtual ones and how shaking is laid on top.
 * The fixture spawns a view, a player camera at the origin and a stage camera ten metres away;
 * tests change priorities and then step frames at 60 a second. Blends are linear and last one
 * second, so the expected poses are simple fractions of the way.
 */
#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraImpulseSource.h"
#include "engine/render/pipeline/Camera.h"
#include "support/EngineTest.h"

namespace engine {
namespace {

struct CameraBrainTest : test::EngineTest {
    // The view spawns at (9, 9, 9); this frame lets the brain cut to the player's camera before a
    // test starts.
    void SetUp() override { RunFrames(); }

    /// The farthest that the view gets from the origin, facing forward: metres and degrees.
    Vec2 Shake(float seconds) {
        // The maximum is taken for each component, so distance and angle may come from different
        // frames.
        Vec2 most;
        for (int frame = 0; frame < seconds * 60; ++frame) {
            RunFrames();
            most = Max(most, Vec2(Length(view.Position()), Angle(view.Rotation(), IdentityRotation)));
        }
        return most;
    }

    SceneObject& view = Spawn(R"({"position": [9, 9, 9],
        "components": {"Camera": {}, "CameraBrain": {"defaultBlend": {"duration": 1, "ease": "Linear"}}}})");
    Ref<CameraBrain> brain = view.GetComponent<CameraBrain>();
    Ref<VirtualCamera> player =
        Spawn(R"({"components": {"VirtualCamera": {"priority": 10}}})").GetComponent<VirtualCamera>();
    Ref<VirtualCamera> stage = Spawn(R"({"position": [10, 0, 0], "rotation": [0, 90, 0],
        "components": {"VirtualCamera": {"fieldOfView": 40}}})")
                                   .GetComponent<VirtualCamera>();
};

TEST_F(CameraBrainTest, CutsToTheFirstCameraAndBlendsToAHigherOne) {
    EXPECT_EQ(view.Position(), Vector::Zero);
    EXPECT_FALSE(brain->IsBlending());

    stage->SetPriority(20);
    EXPECT_TRUE(brain->IsBlending());
    // These 29 frames and the one below make half the blend. The player's move in between counts:
    // halfway from (0, 2, 0) to (10, 0, 0) is (5, 1, 0).
    RunFrames(29);
    player->Owner().SetPosition({0, 2, 0});
    RunFrames();
    EXPECT_LT(Distance(view.Position(), {5, 1, 0}), 0.01f);
    EXPECT_NEAR(view.EulerAngles().y, 45, 0.1f);
    EXPECT_NEAR(Camera::Main()->FieldOfView(), 50, 0.1f);

    RunFrames(31);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_EQ(view.Position(), Vec3(10, 0, 0));
}

TEST_F(CameraBrainTest, TheViewNeverJumpsWhenABlendIsInterruptedOrACameraDies) {
    // The first pass turns back in mid-blend, the second destroys the camera after the blend is
    // over. Destroying must come last, since stage is gone afterwards.
    for (const bool destroy : {false, true}) {
        // Equal priority is enough here: the camera raised last wins the tie.
        stage->SetPriority(10);
        RunFrames(destroy ? 90 : 30);
        ASSERT_EQ(brain->ActiveCamera(), stage);
        destroy ? stage->Owner().Destroy() : stage->SetPriority(0);
        for (int frame = 0; frame < 63; ++frame) {
            const Vec3 before = view.Position();
            RunFrames();
            // Ten metres over 60 frames is about 0.167 a frame, so a larger step would be a jump.
            ASSERT_LT(Distance(before, view.Position()), 0.17f);
        }
        EXPECT_EQ(view.Position(), Vector::Zero);
    }
}

TEST_F(CameraBrainTest, NoiseShakesTheViewButNotTheVirtualCamera) {
    EXPECT_EQ(Shake(0.2f), Vec2(0));
    player->Noise().amplitudeGain = 2;
    const Vec2 shake = Shake(2);
    EXPECT_GT(shake.y, 0.5f);
    EXPECT_LT(shake.y, 5);
    EXPECT_EQ(player->Owner().WorldPose(), Pose{});
}

TEST_F(CameraBrainTest, AnImpulseFadesWithDistanceAndTime) {
    SceneObject& source = Spawn(R"({"components": {"CameraImpulseSource": {"impulse": {"radius": 10}}}})");
    const auto feltFrom = [&](float distance) {
        source.SetPosition({distance, 0, 0});
        source.GetComponent<CameraImpulseSource>()->GenerateImpulse();
        return Shake(0.5f).x;
    };
    const float near = feltFrom(0);
    EXPECT_GT(near, 0.03f);
    // Strength falls off evenly over the radius of 10: half at 5, nothing at 11.
    EXPECT_NEAR(feltFrom(5), near / 2, 1e-4f);
    // The impulse is over within the half second, so nothing of it leaks into the next
    // measurement.
    EXPECT_EQ(view.WorldPose(), Pose{});
    EXPECT_EQ(feltFrom(11), 0);
}

}  // namespace
}  // namespace engine
