#include <cmath>

#include "engine/physics/RigidBody.h"
#include "engine/scene/Time.h"
#include "engine/ui/Text.h"
#include "game/grab/hand/HandsGrabber.h"
#include "game/grab/pickups/Pickup.h"
#include "game/grab/pool/PickupPooling.h"
#include "game/grab/pool/PickupPoolingItem.h"
#include "game/minigames/bowling/ball/BowlingBall.h"
#include "game/minigames/bowling/lane/BowlingBallsSpawner.h"
#include "game/minigames/bowling/lane/BowlingHidePanel.h"
#include "game/minigames/bowling/lane/BowlingLogic.h"
#include "game/minigames/bowling/lane/BowlingSkittle.h"
#include "play/support/PlayTest.h"

namespace fernwick::test {
namespace {

/// The games room's southern bowling lane: the foul line at x -9.47, the pins' deck about x -2.3, the pit behind it
/// and the ball rack between the lanes at the bowler's end.
class Bowling : public PlayTest {
protected:
    static constexpr float LaneZ = 16.3f;

    Bowling() : lane(Get<BowlingLogic>()) {
        for (int k = 1; k <= 3; ++k)
            balls.push_back(Player::Find(fmt::format("Bowling/Ball{}", k)).GetComponent<BowlingBall>());
    }

    /// Found once: in the hand, a ball is not where the club keeps it.
    BowlingBall& Ball(int k) const { return *balls[k - 1]; }
    static Ref<Pickup> Held() { return Get<HandsGrabber>().GrabbedPickup(); }
    int Standing() const { return static_cast<int>(lane.ActiveSkittles().size()); }

    /// Takes a ball from the rack and stands with it behind the foul line, looking down the lane.
    void TakeBall(int k) {
        player.PlaceAt({-10.2f, 0, 16.6f}, 60);
        player.LookAt(Ball(k).Owner());
        player.Wait(0.2f);
        player.Press(Verb::Grab);
        ASSERT_TRUE(player.WaitUntil([&] { return Held() == Ball(k).GetPickup(); }, 1.5f));
        player.PlaceAt({-9.9f, 0, LaneZ}, 90);
        player.LookAt(Vec3(-2.3f, 0.1f, LaneZ));
        player.Wait(0.3f);
    }

    /// Lays every pin but the head pin down in the pit, as if an earlier ball had felled them.
    void FellAllButTheHeadPin() {
        const auto& pins = lane.AllSkittles();
        for (size_t i = 1; i < pins.size(); ++i) {
            const Vec3 at(-1.3f + 0.12f * float(i), 0.08f, LaneZ - 0.4f + 0.1f * float(i));
            pins[i]->Rigidbody()->Teleport({at, Euler(90, 0, 0)});
        }
        player.Wait(0.3f);
    }

    /// Where a ball on its way back runs under the floor, about half way along the lane.
    std::optional<float> ReturnPathZ(BowlingBall& ball) {
        std::optional<float> z;
        const bool seen = player.WaitUntil(
            [&] {
                const Vec3 at = ball.Owner().Position();
                if (at.y < -0.2f && at.x < -5) z = at.z;
                return z.has_value();
            },
            6);
        return seen ? z : std::nullopt;
    }

    BowlingLogic& lane;
    std::vector<Ref<BowlingBall>> balls;
};

TEST_F(Bowling, ABallRolledByHandFellsPinsAndTheLaneNamesTheThrow) {
    player.PlaceAt({-10.2f, 0, 16.0f}, 90);
    player.Wait(0.5f);
    Player::TakePicture("bowling_lane");
    EXPECT_EQ(Standing(), 9);
    EXPECT_EQ(lane.ResultText(), "good luck");
    TakeBall(2);
    player.Press(Verb::Throw);
    ASSERT_TRUE(player.WaitUntil([&] { return !Held(); }, 1));
    ASSERT_TRUE(player.WaitUntil([&] { return lane.IsChecking(); }, 6)) << "the ball reaches the pins";
    player.Wait(0.5f);
    Player::TakePicture("bowling_pins_flying");
    ASSERT_TRUE(player.WaitUntil([&] { return Standing() < 9; }, 1.5f));
    const std::string named = lane.ResultText();
    EXPECT_TRUE(named == "Strike!" || named == "Nice!" || named == "Timber!" || named == "Pins down!" ||
                named == "Not bad at all!" || named == "Rattled 'em!" || named == "Spare me!")
        << named;
}

TEST_F(Bowling, OnceNoneStandsTheSweepComesTwoSecondsLaterAndTheRackIsBack) {
    FellAllButTheHeadPin();
    TakeBall(2);
    // The ball is held to the right of the eyes: aim a little to the left of the pin.
    player.LookAt(lane.AllSkittles()[0]->Owner().Position() + Vec3(0, 0.15f, 0.2f));
    player.Press(Verb::Throw);
    ASSERT_TRUE(player.WaitUntil([&] { return Standing() == 0; }, 6)) << "the head pin falls";
    const float cleared = Time::Now();
    const BowlingHidePanel& sweep = *Player::Find("Bowling/Sweep").GetComponent<BowlingHidePanel>();
    ASSERT_TRUE(player.WaitUntil([&] { return sweep.IsMoving(); }, 3));
    EXPECT_NEAR(Time::Now() - cleared, 2, 0.1f);
    player.Wait(0.3f);
    Player::TakePicture("bowling_sweep");
    ASSERT_TRUE(player.WaitUntil([&] { return lane.ResultText() == "good luck"; }, 3));
    ASSERT_TRUE(player.WaitUntil([&] { return !lane.IsResetingSkittles(); }, 2));
    EXPECT_EQ(Standing(), 9);
    for (int k = 1; k <= 9; ++k) {
        const BowlingSkittle& pin = *lane.AllSkittles()[k - 1];
        EXPECT_TRUE(pin.IsStanding()) << "pin " << k;
        EXPECT_LT(Distance(pin.Owner().Position(), Player::Find(fmt::format("Bowling/Spot{}", k)).Position()), 0.01f);
        EXPECT_FALSE(pin.Rigidbody()->IsKinematic());
    }
}

// The lane puts its pins back by their places on the lane: one in the hand at that moment would be thrown as far from
// the hand as its spot lies from the lane's middle, out through the club's walls.
TEST_F(Bowling, APinReachedForWhileTheRackIsLaidOutStaysOnItsSpotAndCanBeTakenAfter) {
    FellAllButTheHeadPin();
    TakeBall(2);
    player.LookAt(lane.AllSkittles()[0]->Owner().Position() + Vec3(0, 0.15f, 0.2f));
    player.Press(Verb::Throw);
    ASSERT_TRUE(player.WaitUntil([&] { return Standing() == 0; }, 6)) << "the head pin falls";
    // Beside the deck, an arm's length from the head pin's spot.
    player.PlaceAt({-3.1f, 0, 15.2f}, 90);
    BowlingSkittle& pin = *lane.AllSkittles()[0];
    ASSERT_TRUE(player.WaitUntil([&] { return lane.ResultText() == "good luck"; }, 4)) << "the pins are shown again";
    player.LookAt(pin.Owner());
    player.Press(Verb::Grab);
    ASSERT_TRUE(player.WaitUntil([&] { return !lane.IsResetingSkittles(); }, 2));
    player.Wait(0.5f);
    EXPECT_NE(Held(), pin.GetPickup());
    for (int k = 1; k <= 9; ++k) {
        const Vec3 spot = Player::Find(fmt::format("Bowling/Spot{}", k)).Position();
        EXPECT_LT(Distance(lane.AllSkittles()[k - 1]->Owner().Position(), spot), 0.01f) << "pin " << k;
    }
    player.LookAt(pin.Owner());
    player.Press(Verb::Grab);
    ASSERT_TRUE(player.WaitUntil([&] { return Held() == pin.GetPickup(); }, 1.5f)) << "laid out, a pin can be taken";
    player.Wait(0.5f);
    EXPECT_LT(Distance(pin.Owner().Position(), player.EyePosition()), 1);
}

TEST_F(Bowling, BallsRestingInThePitGoBackByTheLeftPathAndThenTheRight) {
    const BowlingBallsSpawner& returns = *lane.BallsSpawner();
    const auto throwAndFollow = [&](int k) -> std::optional<float> {
        TakeBall(k);
        player.Press(Verb::Throw);
        BowlingBall& ball = Ball(k);
        std::optional<float> restedAt;
        const bool returned = player.WaitUntil(
            [&] {
                const Vec3 at = ball.Owner().Position();
                const bool resting = at.x > -1.6f && LengthSquared(ball.Rigidbody()->Velocity()) <= 0.1f;
                if (resting && !restedAt) restedAt = Time::Now();
                if (!resting && !ball.IsInResetProgress) restedAt.reset();
                return ball.IsInResetProgress;
            },
            12);
        EXPECT_TRUE(returned) << "ball " << k << " goes back";
        if (!returned || !restedAt) return std::nullopt;
        EXPECT_NEAR(Time::Now() - *restedAt, 2, 0.1f) << "after two seconds at rest in the pit";
        const std::optional<float> z = ReturnPathZ(ball);
        EXPECT_TRUE(player.WaitUntil([&] { return !ball.IsInResetProgress; }, 4));
        player.Wait(1.5f);
        const Vec3 rack = ball.Owner().Position();
        EXPECT_TRUE(rack.x < -10.2f && rack.x > -11.05f && std::abs(rack.z - 17.15f) < 0.1f && rack.y > 0.45f)
            << "ball " << k << " waits on the rack, at " << rack.x << " " << rack.y << " " << rack.z;
        EXPECT_TRUE(ball.GetPickup()->IsGrabbable());
        return z;
    };
    EXPECT_EQ(returns.RespawnCounter(), 0);
    const std::optional<float> first = throwAndFollow(2);
    ASSERT_TRUE(first.has_value());
    EXPECT_NEAR(*first, LaneZ, 0.05f) << "the left way, under the lane";
    Player::TakePicture("bowling_ball_back");
    const std::optional<float> second = throwAndFollow(3);
    ASSERT_TRUE(second.has_value());
    EXPECT_NEAR(*second, 17.15f, 0.05f) << "the right way, under the middle";
}

// The rack holds four balls from its low end up to the mouth of the return, where a ball comes up; another that comes
// back while one lies there waits below until there is room, rather than come up into it and be pushed through the
// rack's track. The guests' bowler brings balls of his own.
TEST_F(Bowling, ABallThatComesBackToAFullRackWaitsInTheReturnUntilABallIsTaken) {
    std::vector<Ref<BowlingBall>> strays;
    for (int k = 0; k < 2; ++k) {
        const Ref<PickupPoolingItem> item = Get<PickupPooling>().TryGet(PickupTypes::Named("BowlingBall"));
        ASSERT_TRUE(item);
        strays.push_back(item->Owner().GetComponent<BowlingBall>());
    }
    // One laid on the rack's high end rolls down to the fourth place, at the mouth; the other rests in the pit.
    strays[0]->Rigidbody()->Teleport({{-10, 0.6f, 17.15f}, IdentityRotation});
    strays[1]->Rigidbody()->Teleport({{-0.85f, 0.15f, LaneZ}, IdentityRotation});
    player.Wait(2);
    const Vec3 mouth(-10.25f, 0.56f, 17.15f);
    ASSERT_LT(Distance(strays[0]->Owner().Position(), mouth), 0.05f) << "the rack full to the mouth";
    BowlingBall& waiting = *strays[1];
    ASSERT_TRUE(player.WaitUntil([&] { return waiting.IsInResetProgress; }, 4)) << "it goes back";
    player.Wait(5);
    EXPECT_TRUE(waiting.IsInResetProgress)
        << "still below, at " << waiting.Owner().Position().x << " " << waiting.Owner().Position().y;
    const auto onTheRack = [](const BowlingBall& ball) {
        const Vec3 at = ball.Owner().Position();
        return at.x > -11.05f && at.x < -9.75f && std::abs(at.z - 17.15f) < 0.1f && at.y > 0.5f;
    };
    for (const Ref<BowlingBall>& ball : {balls[0], balls[1], balls[2], strays[0]})
        EXPECT_TRUE(onTheRack(*ball)) << ball->Owner().Position().x << " " << ball->Owner().Position().y;

    // The one at the mouth taken, the one below comes up.
    player.PlaceAt({-10.2f, 0, 16.6f}, 60);
    player.LookAt(strays[0]->Owner());
    player.Wait(0.2f);
    player.Press(Verb::Grab);
    ASSERT_TRUE(player.WaitUntil([&] { return Held() == strays[0]->GetPickup(); }, 1.5f));
    player.PlaceAt({-9.9f, 0, LaneZ}, 90);
    EXPECT_TRUE(player.WaitUntil([&] { return !waiting.IsInResetProgress; }, 6)) << "it comes up";
    player.Wait(1.5f);
    EXPECT_TRUE(onTheRack(waiting)) << waiting.Owner().Position().x << " " << waiting.Owner().Position().y;
}

}  // namespace
}  // namespace fernwick::test
