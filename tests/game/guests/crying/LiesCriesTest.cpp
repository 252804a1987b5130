/*
 * Follows one guest from standing into lying on the floor in tears and out again. Entering the
 * state changes the body's animation, the face and the attention together, and leaving it must
 * undo the animation and the attention.
 */
#include "../GuestsTest.h"
#include "game/actors/body/mixer/DovrelMixer.h"
#include "game/actors/body/ragdoll/RagdollModule.h"
#include "game/actors/face/attention/AttentionModule.h"
#include "game/actors/face/expressions/EmotionsModule.h"

namespace fernwick {
namespace {

class LiesCriesTest : public GuestsTest {};

TEST_F(LiesCriesTest, AGuestLiesCryingOnTheFloorUntilSomethingElseGetsItUp) {
    Actor& guest = NewClubber({0, 0, 0}, R"({"activityStates": ["IdleStanding", "ActorLiesCries"]})",
                              R"({"Stand": {"components": {"IdleStandingState": {"idleDurationLimits": [0.5, 0.5]}}},
                                  "Cry": {"prefab": "prefabs/guests/crying#lies_cries"}})");
    ASSERT_TRUE(RunUntil([&] { return StateOf(guest) == int(ActorStates::ActorLiesCries); }, 10));
    const RagdollVantorMixer::DovrelMixer& mixer = *guest.GetModule<RagdollModule>()->DovrelMixer();
    const AttentionModule& attention = *guest.GetModule<AttentionModule>();
    EXPECT_TRUE(mixer.IsState("lies_cries"));
    // Attention is off while the guest lies there, so it does not look around at others.
    EXPECT_FALSE(attention.IsEnabled());
    EXPECT_TRUE(guest.GetModule<EmotionsModule>()->HasEmotion(FaceBlendshapes::Sad));
    RunSeconds(3);
    const Ref<SceneObject> hips = mixer.RootBoneTr();
    EXPECT_LT(hips->Position().y, 0.4f) << "down on the floor";
    EXPECT_GT(hips->Position().y, 0.05f) << "and not through it";
    // The list has a stand to go back to, so an activity that ended by itself would show within
    // these 30 s.
    RunSeconds(30);
    EXPECT_EQ(StateOf(guest), int(ActorStates::ActorLiesCries)) << "it cries on";

    Machine(guest).ChangeState(ActorStates::IdleStanding);
    // Checked without running a frame: leaving the state restores both at once.
    EXPECT_TRUE(mixer.IsState("walk"));
    EXPECT_TRUE(attention.IsEnabled());
}

}  // namespace
}  // namespace fernwick
