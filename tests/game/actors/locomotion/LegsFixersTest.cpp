/*
 * Runs a mannequin with one locomotion component at a time and checks the foot goals it sets, or
 * where it walks. Make builds the person and hooks the IK action, whose callback copies goals and
 * foot bones into the fixture for the tests to read after running frames.
 */
#include "engine/animation/Animator.h"
#include "game/actors/animation/AnimatorModule.h"
#include "game/actors/framework/ActorsTest.h"
#include "game/actors/locomotion/LocomotionLegsFixer.h"
#include "game/actors/locomotion/LocomotionLegsHeightFixer.h"
#include "game/actors/locomotion/LocomotionTester.h"
#include "support/Near.h"

namespace fernwick {
namespace {

using engine::test::Near;

/// A person walking on the spot, whose foot goals are read once the fixers have set them.
class LegsFixersTest : public ActorsTest {
protected:
    // The text goes in as the last entry of the components object, so it must be a complete JSON
    // member with no comma after it. Doubled braces are fmt's escape for single ones.
    void Make(std::string_view fixer) {
        person = &Spawn(fmt::format(R"({{"model": "models/people/mannequin", "components": {{
            "ObjectContext": {{}}, "Actor": {{}},
            "Animator": {{"controller": "controllers/guest"}}, "AnimatorModule": {{"animator": "."}}, {}}},
            "children": {{"Slip": {{}}}}}})",
                                    fixer));
        animator = person->GetComponent<Animator>();
        animator->SetFloat("Moving", 1);
        // Goals and bones are copied in one callback so that they belong to the same frame and can
        // be compared.
        person->GetComponent<AnimatorModule>()->OnAnimatorIKAction.Add([this](int) {
            left = animator->IK()[IKLimb::LeftFoot];
            right = animator->IK()[IKLimb::RightFoot];
            leftFoot = animator->Bone(HumanBone::LeftFoot)->Position();
            footTurns = {animator->Bone(HumanBone::LeftFoot)->Rotation(),
                         animator->Bone(HumanBone::RightFoot)->Rotation()};
        });
        RunFrames(2);
    }

    SceneObject* person = nullptr;
    Ref<Animator> animator;
    IKGoal left, right;
    Vec3 leftFoot;
    std::array<Quat, 2> footTurns;  ///< As animated, before the goals bend them.
};

TEST_F(LegsFixersTest, FeetFollowTheAnimationAboveTheirLeastHeightUntilTheirSlipLetsGo) {
    Make(R"("LocomotionLegsFixer": {"locomotionBone": "Slip", "minLegHeight": 0.3})");
    RunSeconds(0.5f);
    EXPECT_EQ(left.positionWeight, 1);
    EXPECT_EQ(right.rotationWeight, 1);
    EXPECT_NEAR(left.position.y, 0.3f, 0.01f) << "lifted";
    EXPECT_NEAR(FlatDistance(left.position, leftFoot), 0, 0.01f) << "where the animation puts it";

    // At this offset only the left foot lets go: its weight falls to 0 while the right one's stays
    // at 1.
    person->Find("Slip")->SetLocalPosition({3.57f, 0, 0});
    RunSeconds(1);
    EXPECT_NEAR(left.positionWeight, 0, 1e-3f);
    EXPECT_EQ(right.positionWeight, 1);
    // The clip plays on, so an unchanged goal that ends over 2 cm from the animated foot proves
    // the goal is held.
    const Vec3 held = left.position;
    RunSeconds(0.4f);
    EXPECT_TRUE(Near(left.position, held)) << "a foot that has let go keeps its last pose";
    EXPECT_GT(FlatDistance(left.position, leftFoot), 0.02f);
}

TEST_F(LegsFixersTest, TheHeightFixerLeavesRaisedFeetAloneButTurnsThem) {
    Make(R"("LocomotionLegsHeightFixer": {"leftRotationOffset": [0, 30, 0]})");
    RunSeconds(0.3f);
    EXPECT_EQ(left.positionWeight, 1);
    EXPECT_EQ(left.rotationWeight, 1);
    EXPECT_TRUE(Near(left.position, leftFoot, 0.01f));
    // Measured from the animated rotation, the angle is the offset alone: 30 degrees on the left,
    // 0 on the right, which was given none.
    EXPECT_NEAR(Angle(left.rotation, footTurns[0]), 30, 0.1f);
    EXPECT_NEAR(Angle(right.rotation, footTurns[1]), 0, 0.1f);
}

TEST_F(LegsFixersTest, TheBenchWalkerStepsOntoATargetAtHandWithoutTurning) {
    Make(R"("LocomotionTester": {})");
    SceneObject& target = SceneObject::Create("Target");
    // The target lies 45 degrees off the person's facing, so a turn towards the way that was not
    // undone would fail the rotation check.
    target.SetPosition({0.5f, 0, 0.5f});
    person->GetComponent<LocomotionTester>()->MoveTo(target, LocomotionType::Default);
    RunSeconds(1.5f);
    EXPECT_TRUE(Near(person->Position(), target.Position(), 0.01f));
    EXPECT_TRUE(Near(person->Rotation(), Quat())) << "facing the target's way, as it was";
}

}  // namespace
}  // namespace fernwick
