#include "engine/particles/ParticleSystem.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Time.h"
#include "game/grab/hand/HandsGrabber.h"
#include "game/grab/pickups/Pickup.h"
#include "game/minigames/billiards/balls/BilliardBall.h"
#include "game/minigames/billiards/balls/MainBilliardBall.h"
#include "game/minigames/billiards/cue/BilliardCue.h"
#include "game/minigames/billiards/table/BilliardLogic.h"
#include "play/support/PlayTest.h"

namespace fernwick::test {
namespace {

/// The games room's pool table, the long side along z, its middle at (-4, 11.75), the cue ball at its south end.
class Billiards : public PlayTest {
protected:
    static constexpr Vec3 Middle{-4, 0.8625f, 11.75f};

    Billiards() : table(Get<BilliardLogic>()) {
        // Beside the table, so that its balls are awake.
        player.PlaceAt({-2.6f, 0, 11.75f}, 270);
        player.Wait(0.6f);
    }

    static BilliardBall& Ball(std::string_view name) { return *Player::Find(name).GetComponent<BilliardBall>(); }
    static BilliardBall& CueBall() { return Ball("Billiards/Table/Balls/CueBall"); }
    static Ref<Pickup> Held() { return Get<HandsGrabber>().GrabbedPickup(); }

    void TakeCue() {
        player.PlaceAt({-4.2f, 0, 9.2f}, 180);
        player.LookAt(Player::Find("Billiards/Cue1").Position() + Vec3(0, 0.8f, 0));
        player.Wait(0.2f);
        player.Press(Verb::Grab);
        ASSERT_TRUE(player.WaitUntil([] { return Held() && Held()->GetComponent<BilliardCue>(); }, 1.5f));
        player.Wait(0.4f);
    }

    /// Stands at the table's south end behind the cue ball and strokes it towards the rack.
    void StrokeCueBall() {
        const Vec3 ball = CueBall().Owner().Position();
        player.PlaceAt({ball.x, 0, ball.z - 0.75f}, 0);
        player.LookAt(ball);
        player.Wait(0.3f);
        Player::TakePicture("billiards_cue_in_hand");
        player.Press(Verb::Use);
    }

    /// Sends a ball rolling from just beside a pocket into it, as a good shot would, turning as a rolling ball does.
    static void RollInto(BilliardBall& ball, Vec3 from, Vec3 pocket, float speed = 1.2f) {
        ball.Rigidbody()->Teleport({from, IdentityRotation});
        const Vec3 way = Normalized(Flat(pocket - from));
        ball.Rigidbody()->SetVelocity(way * speed);
        ball.Rigidbody()->SetAngularVelocity(Cross(Vector::Up, way) * (speed / 0.042f));
    }

    BilliardLogic& table;
};

// Held against the games room's north wall, a cue reaches through it, since the hand holds it untouchable: thrown from
// there, it stays in the room rather than flying out beyond the wall.
TEST_F(Billiards, ACueThrownFromAgainstTheWallStaysInTheRoom) {
    TakeCue();
    const Ref<Pickup> cue = Held();
    constexpr float NorthWall = 19;
    player.PlaceAt({-6.56f, 0, 17.97f}, 0);
    player.LookAt(Vec3(-6.9f, 1.9f, 19.5f));
    player.Wait(0.5f);
    ASSERT_EQ(Held(), cue);
    const SceneObject& tip = *cue->Owner().Find("Tip");
    ASSERT_GT(tip.Position().z, NorthWall) << "the cue's tip reaches through the wall";
    player.Press(Verb::Throw);
    // Something that leaves the club falls until it is caught below the floor and put back where it was first: watched
    // all the way, not only where it ends.
    float farthest = 0;
    for (const double until = Time::Real() + 3; Time::Real() < until;) {
        player.Wait(0.05f);
        ASSERT_TRUE(cue);
        farthest = Max(farthest, cue->Owner().Position().z);
    }
    EXPECT_LT(farthest, NorthWall);
    EXPECT_LT(tip.Position().z, NorthWall);
    EXPECT_GT(cue->Owner().Position().y, -0.05f) << "on the floor, not below it";
}

TEST_F(Billiards, AStrokeOfTheCueSendsTheCueBallRolling) {
    TakeCue();
    EXPECT_TRUE(table.IsPlayerGrabbingCue());
    const Vec3 start = CueBall().Owner().Position();
    StrokeCueBall();
    float fastest = 0;
    for (int frame = 0; frame < 40; ++frame) {
        player.Wait(0.016f);
        fastest = std::max(fastest, Length(Flat(CueBall().Rigidbody()->Velocity())));
    }
    EXPECT_NEAR(fastest, 3, 0.8f) << "a stroke sends the ball at about 3 m/s";
    EXPECT_GT(CueBall().Owner().Position().z, start.z + 0.5f);
    EXPECT_TRUE(CueBall().GetComponent<MainBilliardBall>()->IsLastHitByPlayer());
    Player::TakePicture("billiards_stroke");
}

TEST_F(Billiards, APocketedBallCountsUntilItIsTakenOutAgain) {
    BilliardBall& ball = Ball("Billiards/Table/Balls/Ball3");
    int pocketed = 0;
    table.OnBallPocketed.Add([&](BilliardBall&) { ++pocketed; });
    RollInto(ball, Middle + Vec3(0.55f, 0, 1.15f), Middle + Vec3(0.7f, 0, 1.3f));
    ASSERT_TRUE(player.WaitUntil([&] { return ball.IsScored(); }, 2));
    EXPECT_EQ(pocketed, 1);
    EXPECT_EQ(table.PocketedTotal(), 1);
    EXPECT_LT(ball.Owner().Position().y, ball.StartPosition().y - 0.05f) << "down in its pit";
    player.Wait(1);
    EXPECT_TRUE(ball.IsScored()) << "it stays in the pocket";

    // Taken out by hand, it no longer counts.
    // From beside the table, over its frame.
    ASSERT_TRUE(player.WaitUntil([&] { return LengthSquared(ball.Rigidbody()->Velocity()) < 0.0001f; }, 3));
    player.PlaceAt(Flat(ball.Owner().Position()) + Vec3(0.35f, 0, 0.35f), 225);
    player.LookAt(ball.Owner().Position() + Vec3(0, 0.035f, 0));
    player.Wait(0.2f);
    Player::TakePicture("billiards_in_pocket");
    player.Press(Verb::Grab);
    ASSERT_TRUE(player.WaitUntil([&] { return Held() == ball.GetPickup(); }, 1.5f));
    player.Wait(0.5f);
    EXPECT_FALSE(ball.IsScored());
    EXPECT_EQ(table.PocketedTotal(), 0);
}

// A pit holds more than one ball. The first lies where a pocketed ball drops, just inside the mouth, its top a little
// over the cloth; a second rolled in hard along the same line drops in past it rather than bouncing back out.
TEST_F(Billiards, ASecondBallRolledIntoAPocketStaysInItWithTheFirst) {
    struct Pocket {
        const char* name;
        Vec3 from, mouth;
    };
    const Pocket pockets[] = {
        {"the north-east corner", Middle + Vec3(0.45f, 0, 1.05f), Middle + Vec3(0.685f, 0, 1.285f)},
        {"the west middle", Middle + Vec3(-0.35f, 0, 0), Middle + Vec3(-0.685f, 0, 0)},
    };
    int n = 1;
    for (const Pocket& pocket : pockets) {
        BilliardBall& first = Ball(fmt::format("Billiards/Table/Balls/Ball{}", n++));
        BilliardBall& second = Ball(fmt::format("Billiards/Table/Balls/Ball{}", n++));
        first.Rigidbody()->Teleport({pocket.mouth, IdentityRotation});
        first.Rigidbody()->SetVelocity(Vec3(0));
        ASSERT_TRUE(player.WaitUntil([&] { return first.IsScored(); }, 2)) << pocket.name;
        player.Wait(1);
        RollInto(second, pocket.from, pocket.mouth, 2.5f);
        ASSERT_TRUE(player.WaitUntil([&] { return second.IsScored(); }, 2)) << pocket.name;
        player.Wait(1.5f);
        EXPECT_TRUE(first.IsScored()) << pocket.name;
        EXPECT_TRUE(second.IsScored()) << pocket.name << ": the second stays down too";
        EXPECT_LT(second.Owner().Position().y, second.StartPosition().y - 0.05f) << pocket.name;
    }
    EXPECT_EQ(table.PocketedTotal(), 4);
}

TEST_F(Billiards, TheLastBallDownRacksTheTableAgainOneBallAFrame) {
    // All but one are down; the player holds one of them.
    const std::vector<Ref<BilliardBall>> balls = table.ScoreableBalls();
    ASSERT_EQ(balls.size(), 15u);
    for (const Ref<BilliardBall>& each : balls) each->ChangeScoredState(true);
    balls[0]->ChangeScoredState(false);
    BilliardBall& last = *balls[0];
    BilliardBall& inHand = *balls[5];
    player.PlaceAt(Flat(inHand.Owner().Position()) + Vec3(0, 0, -0.7f), 0);
    player.LookAt(inHand.Owner());
    player.Wait(0.2f);
    player.Press(Verb::Grab);
    ASSERT_TRUE(player.WaitUntil([&] { return Held() == inHand.GetPickup(); }, 1.5f));
    const Ref<ParticleSystem> confetti = Player::Find("Billiards/Table/CompleteFx").GetComponent<ParticleSystem>();

    RollInto(last, Middle + Vec3(-0.55f, 0, -1.15f), Middle + Vec3(-0.7f, 0, -1.3f));
    ASSERT_TRUE(player.WaitUntil([&] { return last.IsScored(); }, 2));
    const float scored = Time::Now();
    player.Wait(0.1f);
    EXPECT_TRUE(confetti->IsAlive()) << "the table cheers at once";
    EXPECT_TRUE(Held()) << "not yet";
    // Half a second later the balls pop back into the rack one a frame, from the lowest z up; the one in the hand
    // leaves it first.
    const std::vector<Ref<BilliardBall>>& all = table.AllBilliardBalls();
    const auto popping = [&] {
        return int(std::ranges::count_if(all, [](const Ref<BilliardBall>& each) { return each->IsPopping(); }));
    };
    ASSERT_TRUE(player.WaitUntil([&] { return popping() > 0; }, 1));
    EXPECT_NEAR(Time::Now() - scored, 0.5f, 0.05f);
    for (int frame = 1; frame < 16; ++frame) {
        EXPECT_EQ(popping(), frame);
        EXPECT_TRUE(all[static_cast<size_t>(frame) - 1]->IsPopping());
        EXPECT_EQ(Held() != nullptr, !inHand.IsPopping()) << frame;
        player.Wait(1.0f / float(Time::TargetFrameRate()));
    }
    player.Wait(0.6f);
    EXPECT_EQ(table.PocketedTotal(), 0);
    for (const Ref<BilliardBall>& each : all) {
        EXPECT_TRUE(Near(each->Owner().Position(), each->StartPosition(), 0.01f)) << each->Owner().Path();
        EXPECT_FALSE(each->Rigidbody()->IsKinematic()) << each->Owner().Path();
    }
}

}  // namespace
}  // namespace fernwick::test
