#include "engine/animation/Animator.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Time.h"
#include "game/actors/body/mixer/DovrelMixer.h"
#include "support/EngineTest.h"
#include "support/Near.h"

namespace fernwick {
namespace {

using namespace engine::test;
using namespace RagdollVantorMixer;

/// Poses the animated arm after the mixer has recorded the pose, as an animator would.
struct Puppeteer final : Component {
    static void Describe(Schema<Puppeteer>& schema) { schema.ExecutionOrder(2000); }
    void Update() override {
        if (pose) arm->SetLocalRotation(*pose);
        if (place) arm->SetLocalPosition(*place);
    }
    void FixedUpdate() override {
        if (!mixer) return;
        mixer->Bones()[1].MeasureKinematicSpeed();
        fastestTurn = Max(fastestTurn, Length(mixer->Bones()[1].kinAngularVelocity));
    }

    Ref<SceneObject> arm;
    std::optional<Quat> pose;
    std::optional<Vec3> place;
    Ref<RagdollVantorMixer::DovrelMixer> mixer;
    float fastestTurn = 0;  ///< Radians a second, as the arm's kinematic spin was measured.
};

/// A shoulder and an arm that hangs from it, animated and physical, with two states: "walk" kinematic and animated,
/// "limp" dynamic and drawn to the animation.
class DovrelMixerTest : public EngineTest {
protected:
    DovrelMixerTest() {
        SceneObject& rig = Spawn(R"({"children": {
            "Model": {"children": {"Shoulder": {"position": [0, 1.5, 0], "children": {"Arm": {}}}}},
            "Physical": {"children": {
                "Shoulder": {"position": [0, 1.5, 0], "components": {
                    "RigidBody": {"mass": 10, "kinematic": true}, "SphereCollider": {"radius": 0.1}}},
                "Arm": {"position": [0, 1.5, 0], "rotation": [0, 0, 180], "components": {
                    "RigidBody": {"mass": 2, "useGravity": false},
                    "CapsuleCollider": {"radius": 0.05, "height": 0.5, "center": [0, 0.3, 0]},
                    "ConfigurableJoint": {"connectedBody": "../Shoulder", "axis": [0, 1, 0], "secondaryAxis": [0, 0, 1],
                        "motion": "Locked", "angularMotion": "Limited", "angularLimits": [30, 150, 150]}}}}}},
            "components": {"DovrelMixer": {
                "bones": [
                    {"name": "Shoulder", "animTransform": "Model/Shoulder", "physTransform": "Physical/Shoulder"},
                    {"name": "Arm", "parentID": 0, "animTransform": "Model/Shoulder/Arm", "physTransform": "Physical/Arm"}],
                "states": [
                    {"name": "walk", "transitionSmooth": 0.3, "bonesStates": [
                        {"isKinematic": true, "onlyAnimation": true}, {"isKinematic": true, "onlyAnimation": true}]},
                    {"name": "limp", "transitionSmooth": 0.3, "bonesStates": [
                        {"isKinematic": true, "onlyAnimation": true},
                        {"positionAccuracy": 0, "rotationDriveSpring": 400, "rotationDriveDamper": 40}]}]},
                "Puppeteer": {}}})");
        mixer = rig.GetComponent<DovrelMixer>();
        puppeteer = rig.GetComponent<Puppeteer>();
        puppeteer->arm = rig.Find("Model/Shoulder/Arm");
        puppeteer->mixer = mixer;
        arm = rig.Find("Physical/Arm")->GetComponent<RigidBody>();
        RunFrames(2);
    }

    Ref<DovrelMixer> mixer;
    Ref<Puppeteer> puppeteer;
    Ref<RigidBody> arm;
};

TEST_F(DovrelMixerTest, KinematicBonesFollowTheAnimationAndDynamicOnesAreDrivenTowardsIt) {
    puppeteer->pose = Euler(0, 0, 60);
    RunFrames(2);
    const Quat animated = puppeteer->arm->Rotation();
    EXPECT_TRUE(Near(arm->Rotation(), animated * Euler(0, 0, 180), 0.1f));
    EXPECT_TRUE(Near(puppeteer->arm->Rotation(), animated, 0.1f)) << "the visible pose is the physical one";

    mixer->BeginStateTransition("limp");
    puppeteer->pose = Euler(0, 0, -40);
    RunSeconds(1.5f);
    EXPECT_FALSE(arm->IsKinematic());
    EXPECT_TRUE(Near(arm->Rotation(), Euler(0, 0, -40) * Euler(0, 0, 180), 3.0f))
        << fmt::format("{}", ToEuler(arm->Rotation()));
    EXPECT_TRUE(Near(puppeteer->arm->Rotation(), arm->Rotation() * Inverse(Euler(0, 0, 180)), 0.1f));
}

TEST_F(DovrelMixerTest, ABoneWhoseBodyOrJointIsDestroyedIsMixedAsOneThatNeverHadThem) {
    puppeteer->pose = Euler(0, 0, 60);
    RunFrames(2);
    SceneObject& physicalArm = arm->Owner();
    const Quat placed = physicalArm.Rotation();
    EXPECT_TRUE(Near(placed, puppeteer->arm->Rotation() * Euler(0, 0, 180), 0.1f));

    // Without its body, the arm is no longer put on the animation, whatever the animation does.
    physicalArm.GetComponent<ConfigurableJoint>()->Destroy();
    arm->Destroy();
    RunFrames(1);
    for (const float angle : {-40.0f, 20.0f, 90.0f}) {
        puppeteer->pose = Euler(0, 0, angle);
        RunFrames(2);
        EXPECT_TRUE(Near(physicalArm.Rotation(), placed, 0.01f)) << angle;
    }
    mixer->BeginStateTransition("limp");
    RunFrames(3);
    EXPECT_TRUE(Near(physicalArm.Rotation(), placed, 0.01f));
}

TEST_F(DovrelMixerTest, AStillAnimationLetsTheJointRestAndANewStateNameIsNeededToRestart) {
    mixer->BeginStateTransition("limp");
    RunFrames(3);
    EXPECT_EQ(mixer->Bones()[1].joint->TargetRotation(), IdentityRotation) << "nothing animates the arm";

    const float timer = mixer->States()[1].transitionTimer;
    mixer->BeginStateTransition("limp");
    EXPECT_EQ(mixer->States()[1].transitionTimer, timer);
    mixer->BeginStateTransition(1, false);
    EXPECT_EQ(mixer->States()[1].transitionTimer, 0);

    ExpectedError error("There is no state with name 'dance'");
    EXPECT_FALSE(mixer->IsState("dance"));
    mixer->BeginStateTransition("dance");
    EXPECT_TRUE(mixer->IsState("limp"));
}

TEST_F(DovrelMixerTest, ABoneLetGoKeepsTheMotionMeasuredTheShortWayRound) {
    for (int frame = 0; frame < 30; ++frame) {
        puppeteer->pose = Euler(0, 0, 170 + 2.0f * frame);
        RunFrames(1);
    }
    // 2 degrees a frame; a physics step sees one frame's turn or two.
    mixer->Bones()[1].MeasureKinematicSpeed();
    const Vec3 spin = mixer->Bones()[1].kinAngularVelocity;
    EXPECT_GT(spin.z, 100 * DegToRad) << fmt::format("{}", spin);
    EXPECT_LT(spin.z, 201 * DegToRad) << fmt::format("{}", spin);

    // A quaternion and its negation are one turn, not nearly a whole turn.
    RunFrames(3);
    puppeteer->fastestTurn = 0;
    const Quat before = Euler(0, 0, 1) * arm->Rotation();
    mixer->Bones()[1].rbPrevRot = QuatXyzw(-before.x, -before.y, -before.z, -before.w);
    RunFrames(3);
    EXPECT_NEAR(puppeteer->fastestTurn, 1 * DegToRad / Time::FixedStep, 0.01f);

    puppeteer->pose = Euler(0, 0, 240);
    RunFrames(1);
    mixer->BeginStateTransition("limp");
    EXPECT_EQ(arm->AngularVelocity(), mixer->Bones()[1].kinAngularVelocity);
}

TEST_F(DovrelMixerTest, HeldAndFrozenBonesOfALimpBodyStayWhereTheyAre) {
    puppeteer->pose = Euler(0, 0, 50);
    RunFrames(2);
    const Quat lying = arm->Rotation();
    mixer->SetRagdollActive(true);
    puppeteer->pose = Euler(0, 0, -50);
    RunFrames(5);
    EXPECT_TRUE(Near(arm->Rotation(), lying, 0.1f)) << "kept off the animated pose";

    // Nor does anything else that turns the animated bones steer the joint of a dynamic one.
    mixer->BeginStateTransition("limp");
    const Vec3 anchor = mixer->Bones()[1].joint->ConnectedAnchor();
    puppeteer->pose = Euler(0, 0, 10);
    RunFrames(3);
    EXPECT_EQ(mixer->Bones()[1].joint->TargetRotation(), IdentityRotation);
    EXPECT_EQ(mixer->Bones()[1].joint->ConnectedAnchor(), anchor);

    mixer->BeginStateTransition("walk");
    mixer->SetRagdollActive(false);
    RunFrames(2);
    EXPECT_TRUE(Near(arm->Rotation(), Euler(0, 0, 10) * Euler(0, 0, 180), 0.1f)) << "standing, it animates again";

    arm->Owner().SetRotation(IdentityRotation);
    mixer->ResetRagdoll();
    EXPECT_TRUE(Near(arm->Owner().Rotation(), Euler(0, 0, 10) * Euler(0, 0, 180), 0.1f)) << "the stored rotation";
}

TEST_F(DovrelMixerTest, AJointBetweenKinematicBonesTakesThePivotOfTheAnimationOnceABoneGoesLimp) {
    ConfigurableJoint& joint = *mixer->Bones()[1].joint;
    const Vec3 resting = joint.ConnectedAnchor();
    puppeteer->place = Vec3(0, -0.1f, 0);
    RunFrames(3);
    EXPECT_EQ(joint.ConnectedAnchor(), resting) << "nothing to hold between two kinematic bodies";

    // Knocked out, the body plays no animation, so the pivot that the walk had is what it keeps.
    mixer->SetRagdollActive(true);
    mixer->BeginStateTransition("limp");
    RunFrames(2);
    EXPECT_TRUE(Near(joint.ConnectedAnchor(), Vec3(0, -0.1f, 0), 1e-4f)) << fmt::format("{}", joint.ConnectedAnchor());
}

TEST_F(DovrelMixerTest, ABoneLetGoAimsAtTheAnimationOfTheLatestMixNotAtWhatMovedTheBonesSince) {
    // Turned a little in every frame, so that each mix finds the arm animated, until a frame without a physics step:
    // the next one has a step, which drives the joints before anything mixes again.
    float degrees = 20;
    for (int count = -1; count != Time::FixedStepCount();) {
        count = Time::FixedStepCount();
        puppeteer->pose = Euler(0, 0, degrees += 3);
        RunFrames(1);
    }
    const Quat mixed = Euler(0, 0, degrees);
    puppeteer->pose.reset();
    puppeteer->arm->SetLocalRotation(Euler(0, 0, -40));
    mixer->MovePhysicsToAnimationBody();
    mixer->ChangeStateImmediately("limp");
    const int count = Time::FixedStepCount();
    RunFrames(1);
    ASSERT_EQ(Time::FixedStepCount(), count + 1);

    const Bone& bone = mixer->Bones()[1];
    const auto aimAt = [&](Quat animated) {
        // Relative to the shoulder, which neither body nor animation turns, in the physical arm's frame.
        return DovrelMixer::CalculateRotation(bone.joint->GetAxis(), bone.joint->SecondaryAxis(),
                                              animated * Euler(0, 0, 180), bone.startLocalRotation);
    };
    EXPECT_TRUE(Near(bone.joint->TargetRotation(), aimAt(mixed), 0.01f))
        << fmt::format("{}", ToEuler(bone.joint->TargetRotation()));
    EXPECT_FALSE(Near(bone.joint->TargetRotation(), aimAt(Euler(0, 0, -40)), 1.0f));
}

/// The same shoulder and arm, posed by a real animator in the physics steps, turning the arm 90 degrees a second.
class AnimatedMixerTest : public EngineTest {
protected:
    AnimatedMixerTest() {
        SceneObject& rig = Spawn(R"({"children": {
            "Model": {"children": {"Shoulder": {"position": [0, 1.5, 0], "children": {"Arm": {}}}},
                      "components": {"Animator": {"updateMode": "Physics", "controller": {
                          "layers": {"Base": {"states": {"Turn": {"slot": "Turn"}}}}}}}},
            "Physical": {"children": {
                "Shoulder": {"position": [0, 1.5, 0], "components": {
                    "RigidBody": {"mass": 10, "kinematic": true}, "SphereCollider": {"radius": 0.1}}},
                "Arm": {"position": [0, 1.5, 0], "components": {
                    "RigidBody": {"mass": 2, "useGravity": false},
                    "CapsuleCollider": {"radius": 0.05, "height": 0.5, "center": [0, 0.3, 0]},
                    "ConfigurableJoint": {"connectedBody": "../Shoulder", "axis": [0, 1, 0], "secondaryAxis": [0, 0, 1],
                        "motion": "Locked"}}}}}},
            "components": {"DovrelMixer": {
                "bones": [
                    {"name": "Shoulder", "animTransform": "Model/Shoulder", "physTransform": "Physical/Shoulder"},
                    {"name": "Arm", "parentID": 0, "animTransform": "Model/Shoulder/Arm", "physTransform": "Physical/Arm"}],
                "states": [
                    {"name": "walk", "transitionSmooth": 0, "bonesStates": [
                        {"isKinematic": true, "onlyAnimation": true}, {"isKinematic": true, "onlyAnimation": true}]},
                    {"name": "limp", "transitionSmooth": 0, "bonesStates": [
                        {"isKinematic": true, "onlyAnimation": true},
                        {"positionAccuracy": 0, "rotationDriveSpring": 400, "rotationDriveDamper": 40}]}]}}})");
        animator = rig.Find("Model")->GetComponent<Animator>();
        AnimationClip turn{.length = 1, .timelines = {{0, 1}}};
        turn.tracks.push_back(
            {.object = "Arm", .kind = TrackKind::Rotation, .keys = {ToKey(IdentityRotation), ToKey(Euler(0, 0, 90))}});
        animator->SetOverride("Turn", std::make_shared<AnimationClip>(turn));
        mixer = rig.GetComponent<DovrelMixer>();
        arm = rig.Find("Physical/Arm")->GetComponent<RigidBody>();
        RunFrames(2);
    }

    /// How many of the next physics steps move the physical arm.
    int StepsThatMoveTheArm(int steps) {
        int moved = 0;
        for (int step = 0; step < steps; ++step) {
            const Quat before = arm->Rotation();
            const int count = Time::FixedStepCount();
            EXPECT_TRUE(RunUntil([&] { return Time::FixedStepCount() > count; }, 1));
            moved += arm->Rotation() != before;
        }
        return moved;
    }

    Ref<Animator> animator;
    Ref<DovrelMixer> mixer;
    Ref<RigidBody> arm;
};

TEST_F(AnimatedMixerTest, AKinematicBodyWaitsForItsPosesButOneWithADrivenJointIsPosedInEveryStep) {
    animator->SetPoseInterval(3);
    EXPECT_EQ(StepsThatMoveTheArm(30), 10);
    const Quat animated = mixer->Bones()[1].animTransform->Rotation();
    EXPECT_TRUE(Near(arm->Rotation(), animated, 0.01f)) << "the body and its picture agree between poses";
    // Its speed is measured over the steps that it waited, not only the last one (the clip turns a little faster
    // in its middle).
    mixer->Bones()[1].MeasureKinematicSpeed();
    EXPECT_NEAR(Length(mixer->Bones()[1].kinAngularVelocity), 90 * DegToRad, 0.1f);

    mixer->BeginStateTransition("limp");
    StepsThatMoveTheArm(1);
    int posed = 0;
    for (int step = 0; step < 9; ++step) {
        StepsThatMoveTheArm(1);
        posed += animator->PosedLastUpdate();
    }
    EXPECT_EQ(posed, 9);
}

// Whether the body only follows the animation is kept from ask to ask: a body that something else lets go, or a bone
// taken off its animation, is posed in every step until it follows the animation again.
TEST_F(AnimatedMixerTest, ABodyLetGoOrTakenOffItsAnimationIsPosedInEveryStepUntilItFollowsAgain) {
    animator->SetPoseInterval(3);
    const auto posedIn = [&](int steps) {
        int posed = 0;
        for (int step = 0; step < steps; ++step) {
            StepsThatMoveTheArm(1);
            posed += animator->PosedLastUpdate();
        }
        return posed;
    };
    StepsThatMoveTheArm(3);
    EXPECT_EQ(posedIn(9), 3);

    arm->SetKinematic(false);  // as a hand or the ice does, without the mixer
    StepsThatMoveTheArm(1);
    EXPECT_EQ(posedIn(9), 9) << "let go";
    arm->SetKinematic(true);
    StepsThatMoveTheArm(3);
    EXPECT_EQ(posedIn(9), 3) << "kinematic again";

    mixer->Bones()[1].SetOnlyAnimation(false);
    StepsThatMoveTheArm(1);
    EXPECT_EQ(posedIn(9), 9) << "off its animation";
    mixer->Bones()[1].SetOnlyAnimation(true);
    StepsThatMoveTheArm(3);
    EXPECT_EQ(posedIn(9), 3) << "on it again";
}

TEST_F(AnimatedMixerTest, ABoneTurnedBetweenTheStepsIsShownWhereItsBodyIs) {
    StepsThatMoveTheArm(3);
    SceneObject& animated = *mixer->Bones()[1].animTransform;
    int steps = 0;
    do {
        steps = Time::FixedStepCount();
        animated.SetLocalRotation(Euler(0, 0, -45));  // as something that turns bones between the steps would
        Engine::Current().Step(0.001);
    } while (Time::FixedStepCount() != steps);
    EXPECT_TRUE(Near(animated.Rotation(), arm->Rotation(), 0.01f)) << "the visible pose is the physical one";
}

TEST(MixerStateTest, ATransitionBlendsByTheSquareRootOfItsTimeAndEndsNearTheState) {
    std::vector<Bone> bones(1);
    bones[0].positionDriveSpring = 0;
    State state("walk", 0.45f, false, bones, false);
    EXPECT_FALSE(state.UpdateTransition(bones, 0.1f)) << "a new state is not in transition";
    state.bonesStates[0].positionDriveSpring = 1000;

    state.BeginTransition(bones);
    std::vector<float> springs;
    while (state.UpdateTransition(bones, 0.1f)) springs.push_back(bones[0].positionDriveSpring);
    ASSERT_EQ(springs.size(), 5u);
    EXPECT_EQ(springs[0], 0);
    EXPECT_NEAR(springs[1], 471.4f, 0.5f);
    EXPECT_NEAR(bones[0].positionDriveSpring, 1000, 2) << "within 0.2 %";
}

}  // namespace
}  // namespace fernwick
