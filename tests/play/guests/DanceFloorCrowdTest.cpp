#include "game/actors/framework/Actor.h"
#include "game/actors/states/StateMachineModule.h"
#include "play/support/PlayTest.h"

namespace fernwick::test {
namespace {

/// The evening's dancers, closed round the player in the middle of the dance floor.
class DanceFloorCrowd : public PlayTest {
protected:
    static constexpr Vec3 Middle{0.8f, 0, 1};

    DanceFloorCrowd() : PlayTest(InputMode::Touch, Crowd::In) { RunFrames(); }

    static Vec3 Feet(const Actor& actor) { return actor.MoveableTransform().Position(); }

    /// Four guests a metre apart, dancing on the corners of a square round `Middle`: too close for the player to
    /// pass between any two of them without one stepping aside.
    std::vector<Ref<Actor>> RingOfDancers() {
        std::vector<Ref<Actor>> ring;
        const auto guests = Player::Find("Guests").GetComponentsInChildren<Actor>();
        const Vec3 corners[] = {{-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f}};
        for (const Ref<Actor>& guest : guests) {
            const Ref<StateMachineModule> machine = guest->GetModule<StateMachineModule>();
            if (!machine->GetStateById(int(ActorStates::IdleDance))) continue;
            guest->MoveableTransform().SetPosition(Middle + corners[ring.size()]);
            machine->ChangeState(ActorStates::IdleDance);
            ring.push_back(guest);
            if (ring.size() == std::size(corners)) break;
        }
        RunSeconds(0.5f);
        return ring;
    }
};

TEST_F(DanceFloorCrowd, ThePlayerWalksOutOfARingOfDancersWhicheverWayItHeads) {
    // Straight at a dancer, and between two of them.
    for (const float heading : {45.0f, 0.0f, 225.0f, 270.0f}) {
        const std::vector<Ref<Actor>> ring = RingOfDancers();
        ASSERT_EQ(ring.size(), 4u);
        player.PlaceAt(Middle, heading);
        RunFrames();
        player.Steer({0, 1});
        EXPECT_TRUE(player.WaitUntil([&] { return FlatDistance(player.Position(), Middle) > 1.2f; }, 4)) << heading;
        player.Steer({0, 0});
        // They stepped aside, without walking through the player or each other.
        for (const Ref<Actor>& dancer : ring) {
            EXPECT_GT(FlatDistance(Feet(*dancer), player.Position()), 0.5f) << heading;
            for (const Ref<Actor>& other : ring) {
                if (other == dancer) continue;
                EXPECT_GT(FlatDistance(Feet(*dancer), Feet(*other)), 0.5f) << heading;
            }
        }
        if (heading == 45.0f) Player::TakePicture("out_of_the_ring");
    }
}

}  // namespace
}  // namespace fernwick::test
