#include "engine/render/material/Material.h"
#include "game/actors/framework/Actor.h"
#include "game/club/disco/DiscoSphere.h"
#include "game/progress/income/IncomeLogic.h"
#include "game/props/breakables/Breakable.h"
#include "play/support/Guests.h"
#include "play/support/PlayTest.h"

namespace fernwick::test {
namespace {

/// The disco ball over the dance floor, and a beer to throw at it from the floor's south edge.
class DiscoBall : public PlayTest {
protected:
    DiscoBall()
        : ball(Player::Find("Club/Hall/DiscoBall/Ball")),
          sphere(*ball.GetComponent<DiscoSphere>()),
          breakable(*ball.GetComponent<Breakable>()) {}

    /// Picks up a beer and throws it hard at the ball from a few steps south of it.
    void ThrowABeerAtTheBall() {
        SceneObject& beer = Spawn(R"({"prefab": "prefabs/props/bottles#beer", "position": [0, 0.05, -2.2]})");
        player.PlaceAt({0, 0, -2.6f}, 0);
        player.LookAt(beer);
        player.Wait(0.3f);
        player.Press(Verb::Grab);
        player.Wait(0.5f);
        const auto aim = [&] { return ball.Position() + Vec3(0, 0.25f, 0); };
        player.LookAt(aim());
        player.Wait(0.3f);
        player.ThrowAt(aim);
    }
    float Sparkle() const {
        static const PropertyId opacity("_FresnelOpacity");
        return Assets::Load<Material>("materials/fixtures/disco_ball")->GetFloat(opacity);
    }

    SceneObject& ball;
    DiscoSphere& sphere;
    Breakable& breakable;
};

TEST_F(DiscoBall, HangsTurningSlowlyAndSparkling) {
    const float start = ball.EulerAngles().y;
    player.PlaceAt({0, 0, -4}, 0);
    player.LookAt(ball.Position());
    player.Wait(2.5f);
    const float turned = DeltaAngle(start, ball.EulerAngles().y);
    // A tenth of a turn a second: 90 degrees in 2.5 s.
    EXPECT_NEAR(std::abs(turned), 90, 12);
    EXPECT_TRUE(sphere.IsConnected());
    EXPECT_NEAR(ball.Position().y, 3.9f, 0.02f) << "it hangs where it did";
    EXPECT_GT(Sparkle(), 0.5f);
    Player::TakePicture("disco_ball_hanging");
}

TEST_F(DiscoBall, ABeerThrownHardBringsItDownDarkAndItShattersStrikingWhoeverIsUnderIt) {
    Actor& dancer = *Spawn(R"({"prefab": "prefabs/actors/guests#sailor", "position": [0.8, 0, 0.1],
        "rotation": [0, 270, 0]})")
                         .GetComponent<Actor>();
    player.Wait(1);
    ThrowABeerAtTheBall();
    ASSERT_TRUE(player.WaitUntil([&] { return !sphere.IsConnected(); }, 1.5f)) << "the beer tears it loose";
    EXPECT_EQ(Sparkle(), 0) << "its sparkle goes out as it falls";
    EXPECT_FALSE(Player::Find("Club/Hall/DiscoBall/Mount/Specks").IsActive()) << "and the specks on the ceiling";
    player.Wait(0.2f);
    player.LookAt(ball.Position());
    Player::TakePicture("disco_ball_falling");
    ASSERT_TRUE(player.WaitUntil([&] { return breakable.IsBreaked(); }, 3)) << "it shatters on the floor";
    EXPECT_TRUE(player.WaitUntil([&] { return Machine(dancer).IsState(ActorStates::Knockout); }, 1))
        << "the guest beside it is struck down";
    player.Wait(0.4f);
    player.PlaceAt({-0.6f, 0, -1.6f}, 0);
    player.LookAt({0, 0, 0});
    player.Wait(0.1f);
    Player::TakePicture("disco_ball_shattered");

    const auto shardsShowing = [&] {
        int showing = 0;
        for (const RigidBody* shard : breakable.BreakableParts()) showing += shard->Owner().IsActive() ? 1 : 0;
        return showing;
    };
    EXPECT_GT(shardsShowing(), 0);
    // Looking at them from afar, or from near while looking away, leaves them; far off and looking away sweeps them.
    player.PlaceAt({0, 0, -7}, 0);
    player.Wait(6);
    EXPECT_GT(shardsShowing(), 0) << "in view";
    player.PlaceAt({0, 0, -2}, 180);
    player.Wait(1);
    EXPECT_GT(shardsShowing(), 0) << "within 5 m";
    player.PlaceAt({0, 0, -7}, 180);
    player.Wait(0.5f);
    EXPECT_EQ(shardsShowing(), 0) << "far off and looking away";
}

// Brought down and shattered, it hangs again when the club opens the next day: whole, lit and turning, with its specks
// back on the ceiling.
TEST_F(DiscoBall, BroughtDownItHangsAgainTheNextDaySparklingAndTurning) {
    ThrowABeerAtTheBall();
    ASSERT_TRUE(player.WaitUntil([&] { return breakable.IsBreaked(); }, 4)) << "it comes down and shatters";
    ASSERT_EQ(Sparkle(), 0);

    // The night ends with something earned, and the club opens on the next.
    Get<IncomeLogic>().RegisterIncome(IncomeType::DirtCleanVomit);
    player.PlaceAt({5.6f, 0, -9.5f}, 180);
    player.LookAt("Switch/CashOut");
    player.Wait(0.5f);
    player.Press(Verb::Grab);
    ASSERT_TRUE(RunUntil([] { return Scenes::ActiveName() == "NextDayScene"; }));
    ASSERT_TRUE(RunUntil([] { return Scenes::ActiveName() == "MainScene"; }));
    player = Player(InputMode::Touch);

    SceneObject& hung = Player::Find("Club/Hall/DiscoBall/Ball");
    EXPECT_TRUE(hung.GetComponent<DiscoSphere>()->IsConnected());
    EXPECT_FALSE(hung.GetComponent<Breakable>()->IsBreaked());
    EXPECT_TRUE(Player::Find("Club/Hall/DiscoBall/Mount/Specks").IsActive());
    player.PlaceAt({0, 0, -4}, 0);
    player.LookAt(hung.Position());
    const float start = hung.EulerAngles().y;
    player.Wait(1);
    EXPECT_NEAR(hung.Position().y, 3.9f, 0.02f) << "it hangs where it did";
    EXPECT_NEAR(std::abs(DeltaAngle(start, hung.EulerAngles().y)), 36, 8) << "a tenth of a turn a second";
    EXPECT_GT(Sparkle(), 0.5f) << "it sparkles again";
    Player::TakePicture("disco_ball_the_next_day");
}

}  // namespace
}  // namespace fernwick::test
