#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/holding/PickupHoldModule.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/grab/hand/HandsGrabber.h"
#include "game/grab/pickups/Pickup.h"
#include "game/grab/pool/PickupPoolingItem.h"
#include "game/minigames/billiards/balls/BilliardBall.h"
#include "game/minigames/billiards/balls/MainBilliardBall.h"
#include "game/minigames/billiards/cue/BilliardCue.h"
#include "game/minigames/billiards/table/BilliardLogic.h"
#include "play/support/PlayTest.h"

namespace fernwick::test {
namespace {

/// The house billiard player at the games room's pool table, whose middle is at (-4, 11.75).
class Billiardist : public PlayTest {
protected:
    Billiardist()
        : guest(*Player::Find("Actors/Billiardist/Mick").GetComponent<Actor>()),
          machine(*guest.GetModule<StateMachineModule>()),
          cueBall(*Get<MainBilliardBall>().Ball()) {
        player.PlaceAt({-2.6f, 0, 10.2f}, 270);
        player.Wait(0.8f);
    }

    static Ref<Pickup> Held() { return Get<HandsGrabber>().GrabbedPickup(); }
    bool Playing() const { return machine.CurrentStateID() == int(ActorStates::BilliardistGame); }
    bool AtRest() const { return LengthSquared(cueBall.Rigidbody()->Velocity()) < 0.0001f; }

    void TakeCue() {
        player.PlaceAt({-4.2f, 0, 9.2f}, 180);
        player.LookAt(Player::Find("Billiards/Cue1").Position() + Vec3(0, 0.8f, 0));
        player.Wait(0.2f);
        player.Press(Verb::Grab);
        ASSERT_TRUE(player.WaitUntil([] { return Held() && Held()->GetComponent<BilliardCue>(); }, 1.5f));
    }

    /// Lays the cue ball on its spot at the south end, stands behind it and strokes it up the table.
    void Stroke() {
        ASSERT_TRUE(player.WaitUntil([&] { return AtRest() && machine.CurrentState(); }, 20));
        const Vec3 spot = Get<BilliardLogic>().Owner().Position() + Vec3(0, 0.8625f, -0.65f);
        cueBall.Rigidbody()->Teleport({spot, IdentityRotation});
        player.PlaceAt({spot.x, 0, spot.z - 0.75f}, 0);
        player.LookAt(spot);
        player.Wait(0.3f);
        player.Press(Verb::Use);
    }

    /// He walks to a spot by the table, lines up and sends the cue ball off, the player's stroke no longer the last.
    bool WaitForHisShot(Vec3& from) {
        if (!player.WaitUntil([&] { return !Get<MainBilliardBall>().IsLastHitByPlayer(); }, 30)) return false;
        from = guest.MoveableTransform().Position();
        return player.WaitUntil([&] { return Length(Flat(cueBall.Rigidbody()->Velocity())) > 0.5f; }, 1);
    }

    Actor& guest;
    StateMachineModule& machine;
    BilliardBall& cueBall;
};

TEST_F(Billiardist, PlaysThePlayerWhileTheCueIsInHandAndGoesBackToHisRoundWhenItIsPutDown) {
    EXPECT_FALSE(Playing());
    TakeCue();
    ASSERT_TRUE(player.WaitUntil([&] { return Playing(); }, 1)) << "a cue in hand calls him to a game";

    // The cue ball was last struck by the player when the evening began, so he opens.
    Vec3 from;
    ASSERT_TRUE(WaitForHisShot(from));
    EXPECT_LT(FlatDistance(from, cueBall.Owner().Position()), 1.6f) << "from a spot by the ball";
    player.PlaceAt(guest.MoveableTransform().Position() + Vec3(1.8f, 0, 0.4f), 270);
    player.LookAt(guest.MoveableTransform().Position() + Vec3(0, 0.9f, 0));
    player.Wait(0.1f);
    Player::TakePicture("billiardist_shot");

    // He waits for the player's stroke, and for the ball to rest, before he plays again.
    player.Wait(2);
    EXPECT_FALSE(Get<MainBilliardBall>().IsLastHitByPlayer());
    Stroke();
    ASSERT_TRUE(player.WaitUntil([&] { return Get<MainBilliardBall>().IsLastHitByPlayer(); }, 1))
        << "the player's stroke";
    ASSERT_TRUE(WaitForHisShot(from));
    EXPECT_TRUE(Playing());

    // The cue put down, he is back on his round.
    player.LookAt(player.EyePosition() + Vec3(0.01f, -2, 0.5f));
    player.Wait(0.3f);
    player.Press(Verb::Grab);
    ASSERT_TRUE(player.WaitUntil([] { return !Held(); }, 1));
    EXPECT_TRUE(player.WaitUntil([&] { return !Playing(); }, 1));
}

/// His stroke holds the cue through the table's rail at times; frightened then, he lets it go where it is. It must not
/// stay caught in the table, where nobody could take it out.
TEST_F(Billiardist, ACueLetGoThroughTheRailComesOutOfTheTable) {
    TakeCue();
    ASSERT_TRUE(player.WaitUntil([&] { return Playing(); }, 1));
    PickupHoldModule& hold = *guest.GetModule<PickupHoldModule>();
    const Ref<SceneObject> point = guest.Owner().Find("**/CuePoint/Cue");
    ASSERT_TRUE(point);
    // Whether a point of the cue's shaft, from the butt at its origin to the tip 1.45 along -X, lies in the table, and
    // so deep that it stays in when lifted by `lift`.
    const auto inTable = [](const SceneObject& cue, float lift = 0) {
        const std::vector<Ref<Collider>> table = Player::Find("Billiards/Table").GetComponents<Collider>();
        const auto inside = [](const Collider& part, Vec3 at) { return Distance(part.ClosestPoint(at), at) < 1e-5f; };
        for (float along = 0; along <= 1.45f; along += 0.02f) {
            const Vec3 at = cue.WorldPose().position + cue.WorldPose().rotation * Vec3(-along, 0, 0);
            for (const Ref<Collider>& part : table) {
                if (inside(*part, at) && inside(*part, at + Vec3(0, lift, 0))) return true;
            }
        }
        return false;
    };
    Ref<PickupPoolingItem> cue;
    ASSERT_TRUE(player.WaitUntil(
        [&] {
            cue = hold.ItemAt(*point);
            return cue && !hold.IsGetInActive() && inTable(cue->Owner(), 0.12f);
        },
        10))
        << "his stroke holds the cue through the rail, deeper than a lift would free it";
    hold.DropEverything();
    EXPECT_FALSE(inTable(cue->Owner())) << "drawn out at once";
    EXPECT_FALSE(player.WaitUntil([&] { return inTable(cue->Owner()); }, 1.2f)) << "nor does it fall back in";
    EXPECT_LT(cue->Owner().Position().y, 0.1f) << "it lies on the floor";
}

}  // namespace
}  // namespace fernwick::test
