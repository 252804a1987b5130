#include "game/actors/framework/Actor.h"
#include "game/actors/states/StateMachineModule.h"
#include "play/support/PlayTest.h"

namespace fernwick::test {
namespace {

class ClubGuests : public PlayTest {
protected:
    static SceneObject& Bone(std::string_view guest, std::string_view bone) {
        return *Player::Find(guest).Find(fmt::format("**/{}", bone));
    }
    /// How far the hips travel in a second, there and back.
    float Sway(std::string_view guest) {
        const SceneObject& hips = Bone(guest, "Hips");
        float travel = 0;
        Vec3 last = hips.Position();
        for (int step = 0; step < 20; ++step) {
            player.Wait(0.05f);
            travel += Distance(hips.Position(), last);
            last = hips.Position();
        }
        return travel;
    }
};

TEST_F(ClubGuests, StandOnTheFloorFromTheFirstSecond) {
    const auto actors = Player::Find("Actors").GetComponentsInChildren<Actor>();
    ASSERT_GE(actors.size(), 8u);
    for (const Ref<Actor>& actor : actors) {
        const std::string& name = actor->Owner().Name();
        EXPECT_TRUE(actor->GetModule<StateMachineModule>()->IsState(ActorStates::Idle)) << name;
        const float sole = std::min(Bone(name, "LeftToes").Position().y, Bone(name, "RightToes").Position().y);
        EXPECT_NEAR(sole, 0.04f, 0.06f) << name;
    }
}

TEST_F(ClubGuests, DancersDanceWhileTheOthersOnlyBreathe) {
    player.PlaceAt({3.5f, 0, -4.5f});
    ASSERT_TRUE(player.WalkTo(Vec3(2.8f, 0, -3.2f)));
    player.LookAt(Bone("Raver", "Head"));
    EXPECT_GT(Sway("Raver"), 0.3f);
    EXPECT_LT(Sway("Sailor"), 0.1f);
    player.TakePicture("dancers");
}

}  // namespace
}  // namespace fernwick::test
