/*
 * Checks how the eyes aim at a target and how the lids answer to gaze, blinks and blows. The
 * fixture builds a face whose eyes reach their aim within a frame or two and whose blinks are too
 * far apart to interfere, and tests override single settings to bring one effect out. Results are
 * read from the eyes' rotations and from the Blink_L and Blink_R weights of the face mesh, which
 * run from 0 for open to 100 for closed.
 */
#include "game/actors/face/FaceTest.h"
#include "game/actors/face/eyes/EyesModule.h"
#include "game/actors/references/RagdollHitReciever.h"
#include "support/AllocationCounter.h"
#include "support/Near.h"

namespace fernwick {
namespace {

using test::Near;

/// Eyes that snap to their aim, within 20 degrees up and down and 30 aside. The lids close as the gaze drops:
/// fully at the lowest, half way straight ahead, open at the highest.
class EyesTest : public FaceTest {
protected:
    EyesModule& Eyes(std::string_view extra = "") {
        // The text in extra comes after the defaults, so a key may appear twice, and the tests
        // rely on the later value winning. Doubled braces stand for single ones in fmt.
        Actor& actor = NewFace(fmt::format(R"("FaceBlendshapesModule": {{}}, "EyesModule": {{
            "rotationMin": [-20, -30, 0], "rotationMax": [20, 30, 0], "lerpSpeed": 1000,
            "sightBlendshapeCurve": [[0, 1], [1, 0]], "traumOpenCurve": [[0, 0], [1, 1]],
            "blinkPeriodMin": 100, "blinkPeriodMax": 100{}}})",
                                           extra));
        left = actor.Owner().Find("Head/LeftEye");
        right = actor.Owner().Find("Head/RightEye");
        return *actor.GetModule<EyesModule>();
    }
    // Angles are brought to a signed range so that they can be held against limits on both sides
    // of zero: 20 degrees the other way reads as -20 and not 340.
    static float Pitch(const SceneObject& eye) { return SignedDegrees(eye.LocalEulerAngles().x); }
    static float Yaw(const SceneObject& eye) { return SignedDegrees(eye.LocalEulerAngles().y); }

    Ref<SceneObject> left;
    Ref<SceneObject> right;
};

TEST_F(EyesTest, WithoutATargetTheEyesLookAlongTheHeadAndTheLidsRestHalfWay) {
    Eyes();
    RunFrames(2);
    EXPECT_TRUE(Near(left->Rotation(), IdentityRotation, 0.5f));
    // Level gaze lies midway between -20 and 20, which is 0.5 on the curve. The curve falls from 1
    // to 0, so it gives 0.5 there, a weight of 50.
    EXPECT_NEAR(WeightOf(*face, "Blink_L"), 50, 5);
    EXPECT_NEAR(WeightOf(*face, "Blink_R"), 50, 5);
}

TEST_F(EyesTest, TheEyesFollowATargetWithinTheirLimits) {
    EyesModule& eyes = Eyes();
    // From between the eyes this is about 9 degrees aside, well within 30, so the aim is exact and
    // not cut short.
    SceneObject& target = Spawn(R"({"position": [0.5, 1.55, 3]})");
    eyes.SetTarget(target);
    RunFrames(2);
    EXPECT_GT(std::abs(Yaw(*left)), 5);
    EXPECT_LT(std::abs(Yaw(*left)), 30);
    EXPECT_TRUE(Near(left->Forward(), Direction(left->Position(), target.Position()), 0.01f));

    target.SetPosition({0, 10, 1});  // far above: the eyes stop at the limit, the lids at the curve's end
    RunFrames(2);
    EXPECT_NEAR(std::abs(Pitch(*left)), 20, 0.1f);
    const float lid = WeightOf(*face, "Blink_L");
    // Either end of the curve will do here. The look downwards below must then give the opposite
    // end, 100 minus this value.
    EXPECT_TRUE(lid < 1 || lid > 99) << lid;

    target.SetPosition({0, -10, 1});  // far below: the other end
    RunFrames(2);
    EXPECT_NEAR(std::abs(Pitch(*left)), 20, 0.1f);
    EXPECT_NEAR(WeightOf(*face, "Blink_L"), 100 - lid, 1);
}

TEST_F(EyesTest, AHitNearAnEyeSquintsItAndHalfTheOtherThenBothOpen) {
    // A curve that is zero throughout takes the gaze out of the lids, so what is left on them
    // comes from the blow.
    EyesModule& eyes = Eyes(R"(, "sightBlendshapeCurve": [[0, 0], [1, 0]])");
    RunFrames(1);
    eyes.Hit(left->Position() + Vec3(0, 0, 0.04f));
    RunFrames(1);
    EXPECT_GT(WeightOf(*face, "Blink_L"), 95);
    EXPECT_NEAR(WeightOf(*face, "Blink_R"), 50, 3);
    // The right eye is at half from the first blow, and one beside it raises it to full.
    eyes.Hit(right->Position() + Vec3(0, 0.04f, 0));
    RunFrames(1);
    EXPECT_GT(WeightOf(*face, "Blink_R"), 95);
    RunSeconds(1.1f);
    EXPECT_EQ(WeightOf(*face, "Blink_L"), 0);
    EXPECT_EQ(WeightOf(*face, "Blink_R"), 0);

    eyes.Hit(left->Position() + Vec3(0.2f, 0, 0));  // too far from both
    RunFrames(1);
    EXPECT_EQ(WeightOf(*face, "Blink_L"), 0);
}

TEST_F(EyesTest, ABlowThatTheHeadTakesSquintsTheEyeItLandsBeside) {
    Eyes(R"(, "sightBlendshapeCurve": [[0, 0], [1, 0]])");
    RunFrames(1);
    HitParam hit;
    hit.point = right->Position() + Vec3(0.03f, 0, 0);
    // The blow is given to the receiver on the eyes' parent and not to the module, so this checks
    // that the two are connected.
    right->Parent()->GetComponent<RagdollHitReciever>()->Hit(hit);
    RunFrames(1);
    EXPECT_GT(WeightOf(*face, "Blink_R"), 95);
    EXPECT_NEAR(WeightOf(*face, "Blink_L"), 50, 3);
}

TEST_F(EyesTest, ForcedOpenLidsStayOpenThroughBlinksAndHits) {
    EyesModule& eyes = Eyes(R"(, "forceOpen": true, "blinkPeriodMin": 0.1, "blinkPeriodMax": 0.1)");
    eyes.Hit(left->Position());
    float most = 0;
    for (int frame = 0; frame < 30; ++frame) {
        RunFrames(1);
        // The largest weight over all thirty frames is kept, since a lid that closed and opened
        // again between two checks would otherwise go unnoticed.
        most = std::max({most, WeightOf(*face, "Blink_L"), WeightOf(*face, "Blink_R")});
    }
    EXPECT_EQ(most, 0);
}

TEST_F(EyesTest, ABlinkClosesBothLidsAndOpensThemAgainWithinTheShortestPeriod) {
    // Blinks every half second. Asked to last a second, a blink lasts half of one.
    Eyes(R"(, "sightBlendshapeCurve": [[0, 0], [1, 0]], "blinkPeriodMin": 0.5, "blinkPeriodMax": 0.5,
            "blinkTime": 1)");
    // The first blink is due at 0.5 seconds and lasts until 1. The checks fall at 0.45, just
    // before it, at 0.75, its middle, and at 0.95, when the lids are almost open again.
    RunSeconds(0.45f);
    EXPECT_EQ(WeightOf(*face, "Blink_L"), 0);
    RunSeconds(0.3f);
    EXPECT_GT(WeightOf(*face, "Blink_L"), 80);
    EXPECT_GT(WeightOf(*face, "Blink_R"), 80);
    RunSeconds(0.2f);
    EXPECT_LT(WeightOf(*face, "Blink_L"), 30);
}

TEST_F(EyesTest, EqualLimitsHoldTheEyeStillWithoutBreakingTheLids) {
    // With both pitch limits at 0, placing the gaze between them would divide zero by zero. The
    // lids must read the curve at its start instead, which gives 1, a weight of 100.
    EyesModule& eyes = Eyes(R"(, "rotationMin": [0, -30, 0], "rotationMax": [0, 30, 0])");
    SceneObject& target = Spawn(R"({"position": [0, 3, 1]})");
    eyes.SetTarget(target);
    RunFrames(2);
    EXPECT_NEAR(Pitch(*left), 0, 0.1f);
    EXPECT_FALSE(std::isnan(WeightOf(*face, "Blink_L")));
    EXPECT_NEAR(WeightOf(*face, "Blink_L"), 100, 1);  // the curve read at its start
}

TEST_F(EyesTest, SwitchingOffPutsTheEyesBackAndOpensTheLids) {
    EyesModule& eyes = Eyes();
    const Quat rest = left->LocalRotation();
    // The target is some 63 degrees aside, so the eyes stop at their limit of 30, clearly away
    // from rest.
    SceneObject& target = Spawn(R"({"position": [2, 1.55, 1]})");
    eyes.SetTarget(target);
    RunFrames(2);
    ASSERT_FALSE(Near(left->LocalRotation(), rest, 1));
    eyes.SetEnabled(false);
    // No frame runs after the switch, so the rotation and the lids must be put back inside the
    // call.
    EXPECT_TRUE(Near(left->LocalRotation(), rest));
    EXPECT_EQ(WeightOf(*face, "Blink_L"), 0);
    eyes.SetEnabled(true);
    RunFrames(2);
    EXPECT_FALSE(Near(left->LocalRotation(), rest, 1));
}

TEST_F(EyesTest, EyesThatGoOnAfterARestTakeNoNewMemory) {
    EyesModule& eyes = Eyes();
    SceneObject& target = Spawn(R"({"position": [0.5, 1.55, 3]})");
    eyes.SetTarget(target);
    RunFrames(2);
    for (int rest = 0; rest < 2; ++rest) {
        eyes.SetEnabled(false);
        eyes.SetEnabled(true);
        // The counter starts after the eyes are switched on again, so it covers the frames that
        // follow and not the switching itself.
        const test::AllocationCounter allocations;
        RunFrames(2);
        EXPECT_EQ(allocations.Count(), 0u);
    }
    EXPECT_TRUE(Near(left->Forward(), Direction(left->Position(), target.Position()), 0.01f));
}

// The eyes are aimed after every update before drawing has run, and one of those may switch a guest off in between.
TEST_F(EyesTest, SwitchedOffJustBeforeDrawingTheEyesStayPutBack) {
    EyesModule& eyes = Eyes();
    const Quat rest = left->LocalRotation();
    SceneObject& target = Spawn(R"({"position": [2, 1.55, 1]})");
    eyes.SetTarget(target);
    RunFrames(2);
    ASSERT_FALSE(Near(left->LocalRotation(), rest, 1));
    // This switches the eyes off from within the frame, when the updates are over. If the aiming
    // still ran, it would turn the eyes away from rest again and leave them there, as nothing
    // would put them back.
    FrameLoop::Insert(
        Phase::BeginRender, "SwitchOff", &eyes, [&] { eyes.SetEnabled(false); }, 10);
    RunFrames();
    EXPECT_TRUE(Near(left->LocalRotation(), rest));
    EXPECT_EQ(WeightOf(*face, "Blink_L"), 0);
}

}  // namespace
}  // namespace fernwick
