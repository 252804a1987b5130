#include "../ActorBodyTest.h"
#include "engine/animation/Animator.h"
#include "game/actors/animation/AnimatorModule.h"
#include "game/actors/ik/HandCageIKModule.h"
#include "game/actors/ik/HandIKModule.h"

namespace fernwick {
namespace {

/// A guest who can reach for a rail with both hands and for a handle with one, over half a second each way.
class HandReach : public ActorBodyTest {
protected:
    HandReach() {
        actor = &NewGuest({0, 0, 3}, R"("HandCageIKModule": {"rightOffset": [0, 0, 0], "leftOffset": [1, 0, 0]},
                                        "HandIKModule": {"rightOffset": [0, 0.05, 0]})");
        cage = actor->GetModule<HandCageIKModule>();
        hand = actor->GetModule<HandIKModule>();
        // The goals as the pass leaves them, which the animator has spent by the end of the frame.
        actor->GetModule<AnimatorModule>()->OnAnimatorIKAction.Add(actor, [this](int) {
            left = Body().IK()[IKLimb::LeftHand];
            right = Body().IK()[IKLimb::RightHand];
        });
        RunFrames(2);
    }

    Animator& Body() const { return *actor->GetModule<AnimatorModule>()->Animator(); }
    SceneObject& RightHand() const { return *Body().Bone(HumanBone::RightHand); }

    Actor* actor = nullptr;
    Ref<HandCageIKModule> cage;
    Ref<HandIKModule> hand;
    IKGoal left;
    IKGoal right;
};

TEST_F(HandReach, TheRailIsReachedOnlyAsFarAsTheHandsComeNearItAndTheReachFadesBothWaysFromWhereItIs) {
    // The rail 0.1 m below the right hand, riding with it: that hand reaches with 1 - (0.1 - 0.06) / 0.14 of the
    // faded weight; the left one's point is a metre to the side of the rail, too far to reach at all.
    SceneObject& rail = Spawn(R"({"position": [0, -0.1, 0]})", &RightHand());
    rail.SetRotation(RightHand().Rotation());
    cage->BeginIK(rail);
    RunSeconds(0.25f);
    const float fade = cage->FadeWeight();
    EXPECT_NEAR(fade, 0.5f, 0.05f);
    EXPECT_NEAR(right.positionWeight, (1 - 0.04f / 0.14f) * fade, 0.02f);
    EXPECT_NEAR(right.rotationWeight, (1 - 0.04f / 0.14f) * fade, 0.02f);
    EXPECT_EQ(left.positionWeight, 0);

    RunSeconds(0.5f);
    EXPECT_EQ(cage->FadeWeight(), 1);
    cage->EndIK();
    RunSeconds(0.25f);
    const float leaving = cage->FadeWeight();
    EXPECT_NEAR(leaving, 0.5f, 0.05f);
    cage->BeginIK(rail);
    RunFrames(1);
    EXPECT_GT(cage->FadeWeight(), leaving) << "on again from where it was, not from nothing";
}

TEST_F(HandReach, OneHandIsPulledAtMostHalfwayToItsTargetAtAnOffsetTurnedWithTheHand) {
    SceneObject& handle = Spawn(R"({"position": [0.3, 1.2, 3.4]})");
    hand->BeginIK(handle, HumanBone::RightHand);
    RunSeconds(0.6f);
    EXPECT_EQ(hand->FadeWeight(), 1);
    const IKGoal goal = right;
    EXPECT_FLOAT_EQ(goal.positionWeight, 0.5f);
    EXPECT_LT(Distance(goal.position, handle.Position() + RightHand().Rotation() * Vec3(0, 0.05f, 0)), 0.02f);
    hand->EndIK();
    RunSeconds(0.6f);
    EXPECT_LE(hand->FadeWeight(), 0);
}

}  // namespace
}  // namespace fernwick
