/*
 * Checks that a guest's right hand moves gradually onto a target once weights are set, and returns
 * to its free pose when the target is taken away.
 */
#include "../ActorBodyTest.h"
#include "engine/animation/Animator.h"
#include "game/actors/animation/AnimatorModule.h"
#include "game/actors/ik/HandsIKModule.h"

namespace fernwick {
namespace {

class HandsIK : public ActorBodyTest {
protected:
    HandsIK() {
        actor = &NewGuest({0, 0, 3}, R"("HandsIKModule": {"weightLerpSpeed": 5})");
        hands = actor->GetModule<HandsIKModule>();
        pole = &Spawn(R"({"position": [0.2, 1.5, 3.4]})");
        RunFrames(2);
    }

    // Measured from the animated bone, so it shows where the hand really ends up and not what goal
    // was asked for.
    float RightHandFromPole() const {
        const Ref<SceneObject> hand = actor->GetModule<AnimatorModule>()->Animator()->Bone(HumanBone::RightHand);
        return Distance(hand->Position(), pole->Position());
    }

    Actor* actor = nullptr;
    Ref<HandsIKModule> hands;
    Ref<SceneObject> pole;
};

TEST_F(HandsIK, AHandGlidesOntoItsTargetAndIsLetGoWhenTheTargetIsTakenAway) {
    // Taken before any target is set, as the measure for both the approach and the return.
    const float free = RightHandFromPole();
    hands->SetRightHandTarget(pole);
    hands->SetWeightToAll(1);
    RunSeconds(0.1f);
    // Sampled after 0.1 s to show progress; 0.3 s later the hand must be within 2 cm.
    const float halfway = RightHandFromPole();
    RunSeconds(0.3f);
    EXPECT_LT(halfway, free);
    EXPECT_LT(RightHandFromPole(), 0.02f);

    hands->SetRightHandTarget(nullptr);
    EXPECT_EQ(hands->RightHandPositionWeight, 0);
    EXPECT_EQ(hands->RightHandRotationWeight, 0);
    EXPECT_EQ(hands->LeftHandPositionWeight, 1) << "the other hand is not touched";
    RunFrames(2);
    EXPECT_NEAR(RightHandFromPole(), free, 0.05f) << "no goal any more, whatever the weight";
}

}  // namespace
}  // namespace fernwick
