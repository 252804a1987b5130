#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/actors/body/ragdoll/ActorBone.h"
#include "game/actors/body/ragdoll/RagdollModule.h"
#include "game/actors/framework/Actor.h"
#include "game/grab/hand/HandsGrabber.h"
#include "game/grab/pickups/Pickup.h"
#include "game/grab/pool/PickupPooling.h"
#include "game/grab/pool/PickupPoolingItem.h"
#include "game/minigames/bowling/BowlingAimArrow.h"
#include "game/minigames/bowling/BowlingEvent.h"
#include "game/minigames/bowling/ball/BowlingBall.h"
#include "game/minigames/bowling/ball/BowlingSlideModule.h"
#include "game/minigames/bowling/lane/BowlingLogic.h"
#include "game/minigames/bowling/lane/BowlingSkittle.h"
#include "game/player/camera/CameraService.h"
#include "game/player/pause/ExitWarningCanvas.h"
#include "game/progress/activity/MinigameActivityService.h"
#include "game/progress/save/SaveService.h"
#include "game/publisher/Orsway.h"
#include "play/support/Guests.h"
#include "play/support/PlayTest.h"

namespace fernwick::test {
namespace {

/// The bowling game, started at its stand by the lane's approach.
class BowlingGame : public PlayTest {
protected:
    explicit BowlingGame(InputMode mode = InputMode::Touch) : PlayTest(mode) { Find(); }

    void Find() {
        event = Player::Find("Bowling/Event").GetComponent<BowlingEvent>();
        arrow = Player::Find("Bowling/Event").GetComponent<BowlingAimArrow>();
        lane = Player::Find("Bowling/Lane").GetComponent<BowlingLogic>();
        ball = Player::Find("Bowling/Ball1").GetComponent<BowlingBall>();
    }

    static std::string Label(std::string_view name) {
        return Player::Find(fmt::format("Bowling/Event/Panel/Card/{}", name)).GetComponent<Text>()->GetText();
    }
    int Standing() const { return static_cast<int>(lane->ActiveSkittles().size()); }

    /// Looks at the stand until its advertisement has played and the game has begun.
    void Start() {
        player.PlaceAt({-10.4f, 0, 14.4f}, 315);
        player.LookAt(Player::Find("Bowling/Button/Plate"));
        ASSERT_TRUE(player.WaitUntil(Orsway::IsRewardedShowing, 6)) << "the house card";
        ASSERT_TRUE(player.WaitUntil([&] { return event->IsPlaying(); }, 8));
    }

    /// Puts a finger on the throw button as the arrow points straight down the lane, holds it until the meter shows
    /// `charge` and lets go.
    void ThrowStraight(float charge) {
        WaitForTheArrowDownTheLane();
        player.HoldFinger(Player::Find("Bowling/Event/Panel/Throw"));
        ASSERT_TRUE(player.WaitUntil([&] { return event->Charge() >= charge; }, 3));
        player.LiftFinger();
    }

    /// Until the arrow is about to point straight down the lane, a finger's lag ahead of it.
    void WaitForTheArrowDownTheLane() {
        ASSERT_TRUE(player.WaitUntil([&] { return event->IsWaitingForThrow() && arrow->IsSweeping(); }, 12));
        float last = arrow->Angle();
        const bool crossed = player.WaitUntil(
            [&] {
                const float now = arrow->Angle();
                const float lead = now + (now - last);
                last = now;
                return std::abs(lead) < 1.5f;
            },
            4);
        ASSERT_TRUE(crossed) << "the arrow never pointed down the lane";
    }

    /// Until the sweeping arrow is about to point `degrees` off straight, a finger's lag ahead of it.
    void WaitForTheArrowAt(float degrees) {
        ASSERT_TRUE(player.WaitUntil([&] { return event->IsWaitingForThrow() && arrow->IsSweeping(); }, 12));
        float last = arrow->Angle();
        const bool reached = player.WaitUntil(
            [&] {
                const float now = arrow->Angle();
                const float lead = now + (now - last);
                last = now;
                return std::abs(lead - degrees) < 1.5f;
            },
            4);
        ASSERT_TRUE(reached) << "the arrow never pointed " << degrees << " degrees off";
    }

    /// Knocks the sailor down on the boards half way along the lane, once a running game has sent him off it.
    Actor& SailorDownOnTheLane() {
        Actor& sailor = Guest("Sailor");
        sailor.MoveableTransform().SetPosition({-5, 0, 16.3f});
        player.Wait(0.2f);
        Machine(sailor).ChangeState(ActorStates::Knockout);
        return sailor;
    }
    static SceneObject& Hips(const Actor& actor) {
        return actor.GetModule<RagdollModule>()->Bones().front()->RigidBody()->Owner();
    }

    Ref<BowlingEvent> event;
    Ref<BowlingAimArrow> arrow;
    Ref<BowlingLogic> lane;
    Ref<BowlingBall> ball;
};

TEST_F(BowlingGame, TurboThrowsBlastTheRackAndTenOfThemBeatTheBest) {
    Start();
    EXPECT_TRUE(Get<CameraService>().IsEventActive());
    EXPECT_FALSE(Player::Find("Player/Controls").GetComponent<CanvasGroup>()->Alpha() > 0) << "the HUD goes";
    EXPECT_EQ(Label("Best"), "Best: 30");
    EXPECT_EQ(Label("Throws"), "Throws: 10");
    int scored = 0;
    for (int throwsLeft = 9; throwsLeft >= 0; --throwsLeft) {
        const int before = Standing();
        ThrowStraight(0.8f);
        ASSERT_TRUE(player.WaitUntil([&] { return ball->IsTurbo(); }, 1)) << "a hard throw goes turbo";
        if (throwsLeft == 9) {
            player.Wait(0.3f);
            Player::TakePicture("bowling_game_turbo");
        }
        ASSERT_TRUE(player.WaitUntil([&] { return Label("Throws") == fmt::format("Throws: {}", throwsLeft); }, 12))
            << "throw " << 10 - throwsLeft;
        if (throwsLeft == 9) Player::TakePicture("bowling_game_phrase");
        const int felled = event->SessionScore() - scored;
        scored = event->SessionScore();
        EXPECT_GT(felled, 0) << "throw " << 10 - throwsLeft;
        EXPECT_EQ(Label("Score"), fmt::format("Score: {}", scored));
        if (throwsLeft == 9) {
            EXPECT_EQ(felled, before) << "the blast fells the whole rack";
        }
    }
    EXPECT_GT(event->SessionScore(), 30);
    ASSERT_TRUE(player.WaitUntil([&] { return event->LaneText().starts_with("NEW HIGHSCORE!"); }, 8));
    ASSERT_TRUE(player.WaitUntil([&] { return !event->IsPlaying(); }, 5));
    EXPECT_EQ(Get<SaveService>().GetBowlingHighScore(), scored);
    EXPECT_FALSE(Get<CameraService>().IsEventActive());
    EXPECT_EQ(event->LaneText(), fmt::format("High Score: {}", scored));
}

// A tap, with no charge held, sends the ball off at the weakest, and it still reaches the pins.
TEST_F(BowlingGame, TheWeakestBallReachesThePinsWithinFiveSeconds) {
    Start();
    WaitForTheArrowDownTheLane();
    Player::TakePicture("bowling_game_aiming");
    player.Tap("Bowling/Event/Panel/Throw");
    ASSERT_TRUE(player.WaitUntil([&] { return !ball->GetPickup()->IsInHand(); }, 1));
    const float released = Time::Now();
    player.Wait(0.1f);
    EXPECT_NEAR(Length(Flat(ball->Rigidbody()->Velocity())), 2.1f, 0.15f) << "a fifth of the launch";
    EXPECT_FALSE(ball->IsTurbo());
    ASSERT_TRUE(player.WaitUntil([&] { return lane->IsChecking(); }, 5)) << "at the pins, or past them in the pit";
    EXPECT_LT(Time::Now() - released, 5);
}

// The rack comes back after every second ball, or once none stands: two gentle balls straight at the head pin
// leave pins standing, and the third finds a full rack.
TEST_F(BowlingGame, TheRackIsFreshAfterEverySecondThrow) {
    Start();
    ThrowStraight(0.3f);
    ASSERT_TRUE(player.WaitUntil([&] { return Label("Throws") == "Throws: 9"; }, 14));
    const int first = event->SessionScore();
    ASSERT_LT(first, 9) << "a gentle ball leaves pins standing";
    EXPECT_EQ(Standing(), 9 - first);
    ThrowStraight(0.3f);
    ASSERT_TRUE(player.WaitUntil([&] { return Label("Throws") == "Throws: 8"; }, 14));
    ASSERT_TRUE(player.WaitUntil([&] { return event->IsWaitingForThrow(); }, 14));
    EXPECT_EQ(Standing(), 9) << "a fresh rack for the third ball";
    for (const Ref<BowlingSkittle>& pin : lane->AllSkittles()) EXPECT_TRUE(pin->IsStanding());
}

// Two gentle balls leave pins standing, so the game itself resets the rack before the third; leaving then, once the
// pins have been put away, must not leave them hidden.
TEST_F(BowlingGame, LeavingDuringAPinResetLeavesNinePinsStandingAndSavesNothing) {
    Start();
    ThrowStraight(0.3f);
    ASSERT_TRUE(player.WaitUntil([&] { return Label("Throws") == "Throws: 9"; }, 14));
    ThrowStraight(0.3f);
    ASSERT_TRUE(player.WaitUntil([&] { return Label("Throws") == "Throws: 8"; }, 14));
    ASSERT_GT(Standing(), 0) << "the game's own reset, not the lane's";
    ASSERT_TRUE(player.WaitUntil([&] { return lane->AllSkittles()[0]->Owner().LocalScale().x < 0.01f; }, 6))
        << "the pins put away";
    player.Tap("Bowling/Event/Panel/Exit");
    player.Wait(0.2f);
    ASSERT_TRUE(Player::Find("ExitWarning").GetComponent<ExitWarningCanvas>()->IsShowing());
    player.Tap("ExitWarning/Card/Yes");
    player.Wait(0.3f);
    EXPECT_FALSE(event->IsPlaying());
    EXPECT_FALSE(Get<MinigameActivityService>().IsAnyMinigameActive());
    EXPECT_FALSE(lane->IsResetingSkittles());
    player.Wait(1);
    EXPECT_EQ(Standing(), 9);
    for (const Ref<BowlingSkittle>& pin : lane->AllSkittles()) {
        EXPECT_TRUE(pin->IsStanding());
        EXPECT_NEAR(pin->Owner().LocalScale().x, 1, 1e-4f) << "visible";
        EXPECT_FALSE(pin->Rigidbody()->IsKinematic()) << "dynamic";
    }
    EXPECT_EQ(Get<SaveService>().GetBowlingHighScore(), 0);
}

// The guests' bowler brings balls of his own, which come back to the rack like the lane's; one lying at the mouth of
// the return must not keep the game's ball below, where the game would wait for it with its throws never counted.
TEST_F(BowlingGame, AStrayBallAtTheMouthOfTheReturnDoesNotKeepTheGamesBallBelow) {
    std::vector<Ref<BowlingBall>> strays;
    for (int k = 0; k < 2; ++k) {
        const Ref<PickupPoolingItem> item = Get<PickupPooling>().TryGet(PickupTypes::Named("BowlingBall"));
        ASSERT_TRUE(item);
        strays.push_back(item->Owner().GetComponent<BowlingBall>());
    }
    // One rolls down the rack to the mouth; the other, in the pit, waits below it and comes up once the game has
    // taken its ball from the rack and the first has rolled down into its place.
    strays[0]->Rigidbody()->Teleport({{-10, 0.6f, 17.15f}, IdentityRotation});
    strays[1]->Rigidbody()->Teleport({{-0.85f, 0.15f, 16.3f}, IdentityRotation});
    player.Wait(2);
    const Vec3 mouth(-10.25f, 0.56f, 17.15f);
    ASSERT_LT(Distance(strays[0]->Owner().Position(), mouth), 0.05f) << "the rack full to the mouth";
    ASSERT_TRUE(player.WaitUntil([&] { return strays[1]->IsInResetProgress; }, 4)) << "it goes back";
    BowlingBall& stray = *strays[1];
    Start();
    for (const std::string_view left : {"Throws: 9", "Throws: 8"}) {
        ThrowStraight(0.8f);
        ASSERT_TRUE(player.WaitUntil([&] { return Label("Throws") == left; }, 14)) << "the ball kept below";
    }
    ASSERT_TRUE(player.WaitUntil([&] { return ball->GetPickup()->IsInHand(); }, 8)) << "and back in the hand again";
    ASSERT_TRUE(player.WaitUntil([&] { return event->IsWaitingForThrow(); }, 4));
    Player::TakePicture("bowling_game_stray_ball_below");
    // Once the game is over the stray comes up again.
    player.Tap("Bowling/Event/Panel/Exit");
    player.Wait(0.2f);
    player.Tap("ExitWarning/Card/Yes");
    EXPECT_TRUE(player.WaitUntil([&] { return !stray.IsInResetProgress && stray.Owner().Position().y > 0.5f; }, 8))
        << stray.Owner().Position().x << " " << stray.Owner().Position().y;
}

// The game hides its stand while it plays: a lighter lying on the stand's base falls to the floor then, and when the
// stand shows again over it, at the post's foot, it is set down on the floor beside the stand, not pushed into the
// floor.
TEST_F(BowlingGame, ALighterOnTheStandsBaseFallsAsTheGameHidesItAndLiesBesideItAfter) {
    SceneObject& stand = Player::Find("Bowling/Button");
    SceneObject& lighter = Player::Find("Props/Smoking/Lighter1");
    const Collider& box = *lighter.GetComponentInChildren<Collider>();
    lighter.GetComponent<RigidBody>()->Teleport({stand.Position() + Vec3(0.01f, 0.08f, 0.08f), IdentityRotation});
    player.Wait(1);
    const float onTheBase = box.WorldBounds().Min().y;
    ASSERT_GT(onTheBase, stand.Position().y + 0.03f) << "resting on the base";
    Start();
    ASSERT_FALSE(stand.IsActive());
    player.Wait(1);
    EXPECT_LT(box.WorldBounds().Min().y, onTheBase - 0.035f) << "fallen to the floor";
    ASSERT_LT(FlatDistance(lighter.Position(), stand.Position()), 0.15f) << "at the post's foot";

    player.Tap("Bowling/Event/Panel/Exit");
    player.Wait(0.2f);
    player.Tap("ExitWarning/Card/Yes");
    ASSERT_TRUE(player.WaitUntil([&] { return stand.IsActive(); }, 3));
    player.Wait(1);
    EXPECT_GT(box.WorldBounds().Min().y, -0.025f) << "on the floor, which lies at -0.02 there, not in it";
    EXPECT_GT(FlatDistance(lighter.Position(), stand.Position()), 0.2f) << "beside the stand's base";
    player.LookAt(lighter);
    Player::TakePicture("bowling_stand_lighter_set_aside");
}

// Clearing the lane for a game puts what lies on it back where it came from, or away if it has no home.
TEST_F(BowlingGame, TheGameClearsTheLaneOfWhatLiesOnIt) {
    const Ref<SceneObject> stray = &Spawn(R"({"prefab": "prefabs/props/bottles#beer", "position": [-6.5, 0.02, 16.3],
                                             "components": {"Pickup": {"isAutoRespawnable": false}}})");
    SceneObject& beer = Player::Find("Props/Games/Beer1");
    const Vec3 home = beer.Position();
    beer.GetComponent<RigidBody>()->Teleport({{-4, 0.02f, 16.4f}, IdentityRotation});
    player.Wait(0.5f);
    Start();
    EXPECT_FALSE(stray->IsActive()) << "a bottle with no home is cleared away";
    player.Wait(1);
    EXPECT_LT(Distance(beer.Position(), home), 0.1f) << "one from the room goes back to its place";
}

// A guest down on the boards skids, and a turbo ball that meets one bowls it aside.
TEST_F(BowlingGame, ATurboBallThrowsAsideAGuestLyingOnTheLane) {
    Start();
    Actor& sailor = SailorDownOnTheLane();
    player.Wait(1);
    ASSERT_TRUE(Machine(sailor).IsState(ActorStates::Knockout));
    EXPECT_TRUE(sailor.GetModule<BowlingSlideModule>()->IsSliding()) << "slippery on the boards";
    const Vec3 lying = Hips(sailor).Position();
    ThrowStraight(0.85f);
    ASSERT_TRUE(player.WaitUntil([&] { return ball->IsTurbo(); }, 1));
    // Still in turbo once it is well on its way, half way to him.
    const Vec3 launched = ball->Owner().Position();
    ASSERT_TRUE(player.WaitUntil([&] { return FlatDistance(ball->Owner().Position(), launched) > 2; }, 1));
    EXPECT_TRUE(ball->IsTurbo()) << "a hard throw stays turbo as it leaves the hand";
    ASSERT_TRUE(player.WaitUntil([&] { return !ball->IsTurbo(); }, 3)) << "it meets the guest";
    float fastest = 0;
    const RigidBody& hips = *Hips(sailor).GetComponent<RigidBody>();
    (void)player.WaitUntil([&] { return (fastest = std::max(fastest, Length(hips.Velocity()))) < 0; }, 0.5f);
    Player::TakePicture("bowling_turbo_guest");
    fmt::print("fastest {} moved {}\n", fastest, Distance(Hips(sailor).Position(), lying));
    EXPECT_GT(fastest, 3) << "bowled aside";
    player.Wait(0.5f);
    EXPECT_GT(Distance(Hips(sailor).Position(), lying), 0.5f);
}

/// The same game played with keyboard and mouse.
class BowlingGameByKeys : public BowlingGame {
protected:
    BowlingGameByKeys() : BowlingGame(InputMode::KeyboardAndMouse) {}
};

// The throw button shows the Throw key: held, it charges the meter as a finger on the button does, and let go it
// bowls.
TEST_F(BowlingGameByKeys, TheThrowKeyHeldChargesAndLetGoBowls) {
    Start();
    EXPECT_TRUE(Player::Find("Bowling/Event/Panel/Throw/Key").IsActive());
    WaitForTheArrowDownTheLane();
    player.Hold(Verb::Throw);
    ASSERT_TRUE(player.WaitUntil([&] { return event->Charge() >= 0.8f; }, 3)) << "the meter charges";
    EXPECT_TRUE(ball->GetPickup()->IsInHand()) << "until the key is let go";
    player.Release(Verb::Throw);
    ASSERT_TRUE(player.WaitUntil([&] { return !ball->GetPickup()->IsInHand(); }, 1));
    EXPECT_TRUE(player.WaitUntil([&] { return ball->IsTurbo(); }, 1)) << "a hard throw goes turbo";
    ASSERT_TRUE(player.WaitUntil([&] { return Label("Throws") == "Throws: 9"; }, 12));
    EXPECT_GT(event->SessionScore(), 0);
}

// A ball thrown wide drops off the boards into the gutter and runs down it to the pit, between the lane's low walls:
// a throw that fells nothing, and the ball comes back up the return to the hand for the next.
TEST_F(BowlingGame, AWideBallRunsDownTheGutterToThePitAndComesBack) {
    Start();
    const float middle = lane->Owner().Position().z;
    int throwsLeft = 10;
    struct Throw {
        float degrees, charge;
    };
    // Near the ends of the sweep, at a middling charge, flat out and gently.
    for (const auto [degrees, charge] : {Throw{-25, 0.6f}, Throw{27, 0.95f}, Throw{-12, 0.3f}}) {
        WaitForTheArrowAt(degrees);
        player.HoldFinger(Player::Find("Bowling/Event/Panel/Throw"));
        ASSERT_TRUE(player.WaitUntil([&] { return event->Charge() >= charge; }, 3));
        player.LiftFinger();
        ASSERT_TRUE(player.WaitUntil([&] { return !ball->GetPickup()->IsInHand(); }, 1));
        --throwsLeft;
        float widest = 0;
        bool returned = false;
        ASSERT_TRUE(player.WaitUntil(
            [&] {
                returned = returned || ball->IsInResetProgress;
                if (!returned) widest = std::max(widest, std::abs(ball->Owner().Position().z - middle));
                return Label("Throws") == fmt::format("Throws: {}", throwsLeft);
            },
            14))
            << degrees << " degrees: the throw never counted";
        if (degrees > 0) Player::TakePicture("bowling_gutter_ball");
        EXPECT_LT(widest, 0.8f) << degrees << " degrees: the ball left the lane";
        EXPECT_EQ(event->SessionScore(), 0) << degrees << " degrees: a gutter ball fells nothing";
        EXPECT_EQ(Standing(), 9);
        ASSERT_TRUE(player.WaitUntil([&] { return returned = returned || ball->IsInResetProgress; }, 6))
            << degrees << " degrees: the ball never went back by the return";
        ASSERT_TRUE(player.WaitUntil([&] { return ball->GetPickup()->IsInHand(); }, 10)) << "and into the hand";
    }
}

}  // namespace
}  // namespace fernwick::test
