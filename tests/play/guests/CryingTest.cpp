#include "engine/physics/RigidBody.h"
#include "game/actors/face/attention/AttentionModule.h"
#include "game/actors/face/expressions/EmotionsModule.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/actors/voice/VoicelineModule.h"
#include "play/support/PlayTest.h"

namespace fernwick::test {
namespace {

/// Iggy, dumped tonight, among the evening's guests.
class Crying : public PlayTest {
protected:
    Crying() : PlayTest(InputMode::Touch, Crowd::In), iggy(*Player::Find("Iggy").GetComponent<Actor>()) {}

    int State() const { return iggy.GetModule<StateMachineModule>()->CurrentStateID(); }
    SceneObject& Bone(std::string_view name) const { return *iggy.Owner().Find(fmt::format("Ragdoll/{}", name)); }

    Actor& iggy;
};

TEST_F(Crying, AGuestWhoHasHadEnoughLiesDownOnTheFloorAndCriesUntilSomethingGetsItUp) {
    // Had enough at its next turn, rather than at whichever turn the evening's draws give it.
    iggy.GetModule<StateMachineModule>()->StateChancesOverride()[ActorStates::ActorLiesCries] = 1;
    player.PlaceAt({6, 0, -7}, 0);
    const VoicelineModule& voice = *iggy.GetModule<VoicelineModule>();
    ASSERT_TRUE(player.WaitUntil(
        [&] {
            // The player keeps close by, so that the sobs are heard.
            const Vec3 body = iggy.MoveableTransform().Position();
            if (FlatDistance(player.Position(), body) > 4) player.PlaceAt(body + Vec3(-2, 0, -2), 45);
            return State() == int(ActorStates::ActorLiesCries);
        },
        150));
    EXPECT_TRUE(voice.IsVoicelineActive()) << "it sobs aloud";
    player.Wait(2.5f);
    for (const char* bone : {"HipsBody", "HeadBody", "LeftFootBody", "RightHandBody"}) {
        EXPECT_LT(Bone(bone).Position().y, 0.6f) << bone << " flat on the floor";
        EXPECT_GT(Bone(bone).Position().y, 0) << bone << " and not through it";
    }
    EXPECT_FALSE(iggy.GetModule<AttentionModule>()->IsEnabled()) << "and looks at nothing";
    EXPECT_TRUE(iggy.GetModule<EmotionsModule>()->HasEmotion(FaceBlendshapes::Sad));
    const Vec3 spine = Bone("SpineBody").Position();
    player.PlaceAt(Vec3(spine.x, 0, spine.z) + Vec3(-1.4f, 0, -1.1f), 50);
    player.LookAt(spine);
    player.Wait(0.1f);
    player.TakePicture("lies_and_cries");
    // It cries on and on.
    player.Wait(20);
    EXPECT_EQ(State(), int(ActorStates::ActorLiesCries));
}

// Kicking or with its knees up, it lies with its feet on the floor, not held up in the air. Each time it lies down it
// takes either pose, so six times show both on every evening but one in sixty-four.
TEST_F(Crying, ItKeepsItsFeetOnTheFloor) {
    player.PlaceAt({6, 0, -7}, 0);
    iggy.MoveableTransform().SetWorldPose({{8.2f, 0, -5.6f}, Quat()});
    for (int entry = 0; entry < 6; ++entry) {
        iggy.GetModule<StateMachineModule>()->ChangeState(ActorStates::ActorLiesCries);
        player.Wait(2);
        float highest = 0;
        for (double end = Time::Real() + 2.4; Time::Real() < end;) {
            player.Wait(0.05f);
            for (const char* foot : {"LeftFootBody", "RightFootBody"}) {
                highest = Max(highest, Bone(foot).Position().y - Bone("HipsBody").Position().y);
            }
        }
        EXPECT_LT(highest, 0.06f) << "entry " << entry;
    }
}

}  // namespace
}  // namespace fernwick::test
