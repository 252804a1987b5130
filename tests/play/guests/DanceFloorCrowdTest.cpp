#include "game/actors/framework/Actor.h"
#include "game/actors/locomotion/LocomotionAnimatorModule.h"
#include "game/actors/states/StateMachineModule.h"
#include "play/support/Guests.h"
#include "play/support/PlayTest.h"

namespace fernwick::test {
namespace {

/// The evening's dancers, closed round the player in the middle of the dance floor.
class DanceFloorCrowd : public PlayTest {
protected:
    static constexpr Vec3 Middle{0.8f, 0, 1};

    DanceFloorCrowd() : PlayTest(InputMode::Touch, Crowd::In) { RunFrames(); }

    /// Four guests a metre apart, dancing on the corners of a square round `Middle`: too close for the player to
    /// pass between any two of them without one stepping aside. Set down there, or walked there from a step off each
    /// corner as their evening sends them, in which case each goes on holding the spot that it walked to.
    std::vector<Ref<Actor>> RingOfDancers(bool walked) {
        std::vector<Ref<Actor>> ring;
        std::vector<RoutineHandle> walks;
        const auto guests = Player::Find("Guests").GetComponentsInChildren<Actor>();
        const Vec3 corners[] = {{-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f}};
        for (const Ref<Actor>& guest : guests) {
            const Ref<StateMachineModule> machine = guest->GetModule<StateMachineModule>();
            if (!machine->GetStateById(int(ActorStates::IdleDance))) continue;
            const Vec3 offset = corners[ring.size()];
            guest->MoveableTransform().SetPosition(Middle + offset + (walked ? Vec3(offset.x, 0, 0) : Vec3()));
            machine->ChangeState(ActorStates::IdleDance);
            if (walked) {
                SceneObject& spot = SceneObject::Create(fmt::format("DanceSpot{}", ring.size()));
                spot.SetWorldPose({Middle + offset, LookRotation(-offset)});
                walks.push_back(guest->GetModule<LocomotionAnimatorModule>()->MoveTo(
                    spot, LocomotionType::Default, PathfindingType::OnStart, true, false, -1, true));
            }
            ring.push_back(guest);
            if (ring.size() == std::size(corners)) break;
        }
        EXPECT_TRUE(RunUntil([&] { return std::ranges::none_of(walks, &RoutineHandle::IsRunning); }, 6));
        RunSeconds(0.5f);
        return ring;
    }

    /// The player heads out of the ring at `heading`; whoever is in the way steps aside, without walking through
    /// the player or the others.
    void ExpectToWalkOut(float heading, bool walked) {
        SCOPED_TRACE(fmt::format("heading {}", heading));
        // Far enough back to see them all, or a guest out of sight would not set off.
        player.PlaceAt(Middle + Vec3(0, 0, -3), 0);
        const std::vector<Ref<Actor>> ring = RingOfDancers(walked);
        ASSERT_EQ(ring.size(), 4u);
        player.PlaceAt(Middle, heading);
        RunFrames();
        if (walked) {
            for (const Ref<Actor>& dancer : ring) EXPECT_TRUE(dancer->GetModule<LocomotionAnimatorModule>()->Target());
        }
        player.Steer({0, 1});
        EXPECT_TRUE(player.WaitUntil([&] { return FlatDistance(player.Position(), Middle) > 1.2f; }, 4)) << heading;
        player.Steer({0, 0});
        for (const Ref<Actor>& dancer : ring) {
            EXPECT_GT(FlatDistance(Feet(*dancer), player.Position()), 0.5f) << heading;
            for (const Ref<Actor>& other : ring) {
                if (other == dancer) continue;
                EXPECT_GT(FlatDistance(Feet(*dancer), Feet(*other)), 0.5f) << heading;
            }
        }
    }
};

TEST_F(DanceFloorCrowd, ThePlayerWalksOutOfARingOfDancersWhicheverWayItHeads) {
    // Straight at a dancer, and between two of them.
    for (const float heading : {45.0f, 0.0f, 225.0f, 270.0f}) {
        ExpectToWalkOut(heading, false);
        if (heading == 45.0f) Player::TakePicture("out_of_the_ring");
    }
}

// They go on holding the spots that they walked to, which must not keep them from stepping aside.
TEST_F(DanceFloorCrowd, DancersWhoWalkedToTheirSpotsStepAsideToo) {
    for (const float heading : {45.0f, 0.0f, 225.0f, 270.0f}) ExpectToWalkOut(heading, true);
}

}  // namespace
}  // namespace fernwick::test
