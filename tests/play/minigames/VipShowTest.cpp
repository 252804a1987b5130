/*
 * Plays the dance show through touch or mouse input and checks who is where, who has the view and
 * what is saved. A test calls Start, which gets past the reward card, then AwaitTheDance, which
 * notes when the game began; stars are aimed at only after that. The game ends through lack of
 * power or through the exit. When the power runs out, the event outlasts the game while the boss
 * scolds or walks off, so the two are awaited separately.
 */
#include "engine/camera/VirtualCamera.h"
#include "game/actors/animation/ActorAnimatorFields.h"
#include "game/actors/animation/AnimatorModule.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/grab/pool/PickupPoolingItem.h"
#include "game/guests/dancers/ActorStripGirlIdleState.h"
#include "game/player/camera/CameraService.h"
#include "game/player/camera/PlayerCamera.h"
#include "game/player/movement/PlayerMovement.h"
#include "game/player/pause/ExitWarningCanvas.h"
#include "game/progress/save/SaveService.h"
#include "game/publisher/Orsway.h"
#include "game/vip/blaster/ConfettiBlasterAdapter.h"
#include "game/vip/event/VipPoleDanceBossEvent.h"
#include "game/vip/minigame/VipMinigameTarget.h"
#include "game/vip/minigame/VipTargetMinigame.h"
#include "game/vip/presentation/VipCameraRotator.h"
#include "play/support/Guests.h"
#include "play/support/PlayTest.h"

namespace fernwick::test {
namespace {

constexpr Vec3 Pole{13.2f, 0, 4.3f};
constexpr Vec3 ScoldPoint{12.55f, 0, 5.6f};
constexpr Vec3 BossPost{8.8f, 0, -10.9f};
// How far the view turns for one pixel of finger travel. AimAt divides by it, so 30 degrees become
// a drag of 250 pixels; it has to match the look speed the game uses, or the aim misses.
constexpr float DegreesPerPixel = 0.12f;

/// The VIP room's dance show, started at the stand by the sofa.
class VipShow : public PlayTest {
protected:
    explicit VipShow(InputMode mode = InputMode::Touch) : PlayTest(mode) {
        event = Player::Find("Minigames/Vip/Event").GetComponent<VipPoleDanceBossEvent>();
        game = Player::Find("Minigames/Vip/Event").GetComponent<VipTargetMinigame>();
        // One show in five the boss dances himself, drawn as it starts: the dancer's own shows leave him out.
        event->SetBossDancesChance(0);
    }

    static Actor& Boss() { return Guest("Owner/Boss"); }
    static Actor& Dancer() { return Guest("Show/EventDancer"); }
    static SceneObject& Camera() { return Player::Find("Minigames/Vip/Camera"); }
    static Vec3 Eye() { return FindComponent<PlayerCamera>()->Owner().Position(); }
    static ActorStates StateOf(Actor& actor) { return ActorStates(Machine(actor).CurrentStateID()); }
    static bool DancerShown() { return Dancer().Owner().IsActive(); }

    // A failed ASSERT in here leaves only this helper, as GoogleTest does by default, so the
    // calling test goes on to its next line.
    void Start() {
        player.PlaceAt({13.9f, 0, 5.4f}, 40);
        player.Wait(0.2f);
        // Looking at the plate is enough to start the show; nothing is pressed. The reward card is
        // awaited first, then the event.
        player.LookAt(Player::Find("Minigames/Vip/Button/Plate"));
        ASSERT_TRUE(player.WaitUntil(Orsway::IsRewardedShowing, 6)) << "the house card";
        ASSERT_TRUE(player.WaitUntil([&] { return event->IsPlaying(); }, 8));
    }

    /// Until the performer dances at the pole and the game has begun, with the view settled on the seat.
    void AwaitTheDance() {
        ASSERT_TRUE(player.WaitUntil([&] { return game->IsRunning(); }, 20)) << "the performer reaches the pole";
        // Taken before the wait for the camera, because the tests measure the life of the power
        // from the game's start and not from the settled view.
        gameBegan = Time::Now();
        ASSERT_TRUE(player.WaitUntil([] { return !Get<CameraService>().IsBlending(); }, 3));
    }

    /// Turns the view from the seat with a finger on the panel, so that the middle of the view is on `point`.
    void AimAt(Vec3 point) {
        const Vec3 to = Normalized(point - Eye());
        const Vec3 now = ToEuler(Camera().LocalRotation());
        // Heading and pitch of the wanted direction: a point straight along x gives atan2(1, 0),
        // which is 90 degrees, and a point above the eye gives a negative pitch, since looking up
        // is negative here.
        const float yaw = std::atan2(to.x, to.z) * RadToDeg;
        const float pitch = -std::asin(to.y) * RadToDeg;
        const float turn = Turned(now.y, yaw);
        const float tilt = pitch - VipCameraRotator::NormalizeAngle(now.x);
        player.HoldFinger(Player::Find("Minigames/Vip/Event/Panel/Card"));
        // The vertical travel is negated because a finger going up lowers the pitch. With 12
        // degrees still to go down, tilt is 12 and the finger moves 100 pixels downwards.
        player.DragFinger({turn / DegreesPerPixel, -tilt / DegreesPerPixel}, 0.3f);
        player.LiftFinger();
        player.Wait(0.05f);
    }

    /// The first star showing.
    Ref<VipMinigameTarget> ShownStar() const {
        for (const Ref<VipMinigameTarget>& star : game->Targets()) {
            if (star->IsActive()) return star;
        }
        // No star is showing; the tests assert on the result before they use it.
        return nullptr;
    }

    /// The difference between two headings, in (-180, 180].
    static float Turned(float from, float to) {
        float turn = to - from;
        // Takes away whole turns. From 350 to 10 the raw difference is -340; floor(-160 / 360) is
        // -1, so 360 is added and the result is 20, the short way round.
        turn -= 360 * std::floor((turn + 180) / 360);
        return turn;
    }

    Ref<VipPoleDanceBossEvent> event;
    Ref<VipTargetMinigame> game;
    float gameBegan = 0;
};

TEST_F(VipShow, TheDancerDancesTheStarsFillWithConfettiTheBossScoldsAndLeavesOnceThePlayerHasGone) {
    Start();
    EXPECT_TRUE(DancerShown()) << "she comes in";
    AwaitTheDance();
    EXPECT_TRUE(Player::Find("Minigames/Vip/Lights").IsActive());
    EXPECT_EQ(Player::HeldType(), "ConfettiBlaster");
    const auto& dance = *Dancer().Owner().GetComponentInChildren<ActorStripDanceMinigameState>();
    EXPECT_TRUE(Machine(Dancer()).IsState(ActorStates::IdleStripDanceMinigame));
    EXPECT_TRUE(dance.IsDancing());
    EXPECT_LT(FlatDistance(Feet(Dancer()), Pole), 0.5f) << "at the pole";
    EXPECT_GT(FlatDistance(Feet(Guest("Show/VipDancer")), Pole), 1.5f) << "the room's own dancer keeps off the pole";

    // The look turns no further than 90 degrees to a side and 60 up or down, however far the finger goes.
    const float seatYaw = ToEuler(Camera().LocalRotation()).y;
    player.HoldFinger(Player::Find("Minigames/Vip/Event/Panel/Card"));
    // At 0.12 degrees a pixel this asks for 240 degrees sideways and 144 up, far past both limits.
    player.DragFinger({2000, 1200}, 0.3f);
    const Vec3 turned = ToEuler(Camera().LocalRotation());
    EXPECT_NEAR(Turned(seatYaw, turned.y), 90, 0.5f);
    EXPECT_NEAR(VipCameraRotator::NormalizeAngle(turned.x), -60, 0.5f) << "a finger dragged up tilts the view up";
    // The same finger, still down, goes back by 288 degrees' worth, more than the 120 between the
    // upper limit and the lower one.
    player.DragFinger({-2000, -2400}, 0.3f);
    EXPECT_NEAR(VipCameraRotator::NormalizeAngle(ToEuler(Camera().LocalRotation()).x), 60, 0.5f);
    player.LiftFinger();

    // Use held for 0.8 s on a star fills it: a point, and 0.15 of the power back.
    const Ref<VipMinigameTarget> star = ShownStar();
    ASSERT_TRUE(star);
    // From under 0.8, a gain of 0.15 ends under 0.95, so a ceiling at 1 would not cut it short.
    ASSERT_TRUE(player.WaitUntil([&] { return game->Power() < 0.8f; }, 8)) << "with room for the power given back";
    AimAt(star->Owner().Position());
    const int scoreBefore = game->Score();
    player.HoldFinger(Player::Find("Minigames/Vip/Event/Panel/Use"));
    const float held = Time::Now();
    player.Wait(0.45f);
    Player::TakePicture("vip_show_star_filling");
    float powerBefore = game->Power();
    float powerAtHit = 0;
    ASSERT_TRUE(player.WaitUntil(
        [&] {
            // The comma expression stores the power and then yields true. Until the point comes,
            // powerBefore is renewed at each check, so the two readings lie one check apart and
            // differ by the power given back minus the drain in between.
            if (game->Score() > scoreBefore) return (powerAtHit = game->Power()), true;
            powerBefore = game->Power();
            return false;
        },
        2));
    EXPECT_NEAR(Time::Now() - held, 0.8f, 0.07f);
    EXPECT_EQ(game->Score(), scoreBefore + 1);
    EXPECT_NEAR(powerAtHit - powerBefore, 0.15f, 0.01f) << "less a frame's drain";
    ASSERT_TRUE(Player::HeldItem());
    EXPECT_TRUE(Player::HeldItem()->Owner().GetComponent<ConfettiBlasterAdapter>()->IsBlowing());
    player.Wait(0.2f);
    Player::TakePicture("vip_show_confetti");
    player.LiftFinger();

    // Left alone, the power runs out.
    ASSERT_TRUE(player.WaitUntil([&] { return !game->IsRunning(); }, 20));
    // The best score is saved as the game ends, not when the whole event does: the boss has yet to
    // come.
    EXPECT_TRUE(player.WaitUntil([&] { return Get<SaveService>().GetVipMinigameHighScore() == 1; }, 0.2f));

    // The boss comes in and scolds where he stops; the view is the player's again.
    ASSERT_TRUE(player.WaitUntil([] { return StateOf(Boss()) == ActorStates::ActorBossNag; }, 15)) << "he comes";
    EXPECT_LT(FlatDistance(Feet(Boss()), ScoldPoint), 0.5f);
    EXPECT_FALSE(Get<CameraService>().IsEventActive());
    EXPECT_TRUE(FindComponent<PlayerMovement>()->CanMove());
    EXPECT_FALSE(Player::HeldItem()) << "the blaster is taken back";
    const Vec3 scoldedAt = Feet(Boss());
    player.Wait(6);
    EXPECT_EQ(StateOf(Boss()), ActorStates::ActorBossNag) << "he stays while the player is in the room";
    EXPECT_LT(FlatDistance(Feet(Boss()), scoldedAt), 0.3f) << "where he stopped";
    EXPECT_FALSE(DancerShown()) << "she has gone";

    // Walking out through these three points is what sends the boss home; six seconds of standing
    // still did not.
    ASSERT_TRUE(player.WalkAlong({{11.2f, 0, 3.4f}, {10.6f, 0, 2.6f}, {8.8f, 0, 2.6f}}));
    ASSERT_TRUE(player.WaitUntil([&] { return !event->IsPlaying(); }, 3)) << "then he goes";
    // Checked without a wait, so the event must not end before he is back at his post and in his
    // idle state.
    EXPECT_LT(FlatDistance(Feet(Boss()), BossPost), 0.5f);
    EXPECT_EQ(StateOf(Boss()), ActorStates::IdleBossStanding);
    EXPECT_TRUE(Player::Find("Minigames/Vip/Button").IsActive());
    // The room's own dancer may still be on her way when the event is over, hence a separate wait.
    EXPECT_TRUE(
        player.WaitUntil([] { return Machine(Guest("Show/VipDancer")).IsState(ActorStates::IdleStripDanceVip); }, 15))
        << "the room's own dancer goes back to her pole";
}

TEST_F(VipShow, WithNoStarFilledThePowerIsGoneInAboutThirteenSeconds) {
    Start();
    AwaitTheDance();
    ASSERT_TRUE(player.WaitUntil([&] { return !game->IsRunning(); }, 20));
    // No star is aimed at, so no power comes back and this is the plain drain: between 12.7 and
    // 13.1 s.
    EXPECT_NEAR(Time::Now() - gameBegan, 12.9f, 0.2f);
    EXPECT_EQ(game->Score(), 0);
}

TEST_F(VipShow, LeavingMidGameKeepsTheBestGivesBackViewWalkingAndTheBlasterAndSendsEverybodyHome) {
    Start();
    AwaitTheDance();
    const Ref<VipMinigameTarget> star = ShownStar();
    ASSERT_TRUE(star);
    AimAt(star->Owner().Position());
    player.HoldFinger(Player::Find("Minigames/Vip/Event/Panel/Use"));
    ASSERT_TRUE(player.WaitUntil([&] { return game->Score() == 1; }, 2));
    player.LiftFinger();
    // Kept before leaving, since the hand is empty afterwards and the blaster could not be looked
    // up through it any more.
    const Ref<PickupPoolingItem> blaster = Player::HeldItem();
    ASSERT_TRUE(blaster);

    player.Tap("Minigames/Vip/Event/Panel/Exit");
    player.Wait(0.1f);
    ASSERT_TRUE(Player::Find("ExitWarning").GetComponent<ExitWarningCanvas>()->IsShowing());
    player.Tap("ExitWarning/Card/Yes");
    player.Wait(0.1f);
    EXPECT_FALSE(event->IsPlaying());
    EXPECT_EQ(Get<SaveService>().GetVipMinigameHighScore(), 1) << "the best so far";
    EXPECT_FALSE(Get<CameraService>().IsEventActive());
    EXPECT_TRUE(FindComponent<PlayerMovement>()->CanMove());
    EXPECT_FALSE(Player::HeldItem());
    EXPECT_FALSE(blaster->Owner().IsActive()) << "back in its pool";
    EXPECT_FALSE(DancerShown());
    EXPECT_LT(FlatDistance(Feet(Boss()), BossPost), 0.3f);
    // Leaves time for a scolding to begin, should leaving set one off as the played-out show does.
    player.Wait(3);
    EXPECT_EQ(StateOf(Boss()), ActorStates::IdleBossStanding) << "no scolding";
    EXPECT_LT(FlatDistance(Feet(Boss()), BossPost), 0.5f);
    EXPECT_FALSE(Player::Find("Minigames/Vip/Lights").IsActive());
    EXPECT_TRUE(Player::Find("Minigames/Vip/Button").IsActive());
}

TEST_F(VipShow, WhenTheBossIsThePerformerOnlyThePowerEndsTheShow) {
    // Has to come before Start, because the performer is drawn as the show starts. 100 makes the
    // boss certain and replaces the 0 set by the fixture.
    event->SetBossDancesChance(100);
    Start();
    EXPECT_FALSE(DancerShown());
    AwaitTheDance();
    EXPECT_TRUE(Machine(Boss()).IsState(ActorStates::IdleStripDanceMinigame)) << "he dances himself";
    EXPECT_LT(FlatDistance(Feet(Boss()), Pole), 0.5f);
    // Entering the dance state comes before dancing: the state is already set above, while
    // IsDancing may take up to 5 s more.
    ASSERT_TRUE(player.WaitUntil(
        [] { return Boss().Owner().GetComponentInChildren<ActorStripDanceMinigameState>()->IsDancing(); }, 5));
    player.Wait(1.5f);
    EXPECT_TRUE(Boss().GetModule<AnimatorModule>()->IsState(ActorAnimatorFields::States::STRIP_DANCE))
        << "he plays the dancers' pole act";
    Player::TakePicture("vip_show_boss");
    // Nothing but the power ends it: he dances on to its last drop.
    ASSERT_TRUE(player.WaitUntil([&] { return !game->IsRunning(); }, 20));
    EXPECT_NEAR(Time::Now() - gameBegan, 12.9f, 0.2f);
    // Just after the power is gone, walking is already given back, yet the event runs on until the
    // boss has reached his post.
    player.Wait(0.05f);
    EXPECT_TRUE(event->IsPlaying()) << "he walks off first";
    EXPECT_TRUE(FindComponent<PlayerMovement>()->CanMove());
    ASSERT_TRUE(player.WaitUntil([&] { return !event->IsPlaying(); }, 15));
    EXPECT_FALSE(Get<CameraService>().IsEventActive()) << "the view comes back once he has walked off";
    EXPECT_LT(FlatDistance(Feet(Boss()), BossPost), 0.5f);
    EXPECT_EQ(StateOf(Boss()), ActorStates::IdleBossStanding);
}

/// The same show played with keyboard and mouse.
class VipShowByKeys : public VipShow {
protected:
    VipShowByKeys() : VipShow(InputMode::KeyboardAndMouse) {}
};

// The blaster's button shows the left mouse button: the view dragged onto a star with it, it blows confetti and fills
// the star as a finger on the button does.
TEST_F(VipShowByKeys, TheLeftMouseButtonHeldOnAStarFillsIt) {
    Start();
    AwaitTheDance();
    EXPECT_TRUE(Player::Find("Minigames/Vip/Event/Panel/Use/Key").IsActive());
    const Ref<VipMinigameTarget> star = ShownStar();
    ASSERT_TRUE(star);
    AimAt(star->Owner().Position());
    const int scoreBefore = game->Score();
    player.Hold(Verb::Use);
    player.Wait(0.2f);
    ASSERT_TRUE(Player::HeldItem());
    EXPECT_TRUE(Player::HeldItem()->Owner().GetComponent<ConfettiBlasterAdapter>()->IsBlowing());
    // A fill takes 0.8 s of holding; 0.2 s have passed, so about 0.6 s remain of the 1.5 s
    // allowed.
    EXPECT_TRUE(player.WaitUntil([&] { return game->Score() == scoreBefore + 1; }, 1.5f)) << "the star is filled";
    player.Release(Verb::Use);
    player.Wait(0.1f);
    EXPECT_FALSE(Player::HeldItem()->Owner().GetComponent<ConfettiBlasterAdapter>()->IsBlowing());
}

}  // namespace
}  // namespace fernwick::test
