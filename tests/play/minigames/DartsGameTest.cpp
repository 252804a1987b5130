#include "engine/camera/VirtualCamera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/grab/hand/HandsGrabber.h"
#include "game/grab/pickups/Pickup.h"
#include "game/guests/fights/FightCreator.h"
#include "game/hud/hints/HintTargeter.h"
#include "game/minigames/darts/DartsAimMarker.h"
#include "game/minigames/darts/DartsEvent.h"
#include "game/minigames/darts/DartsLogic.h"
#include "game/minigames/darts/Drotic.h"
#include "game/player/camera/CameraService.h"
#include "game/player/pause/ExitWarningCanvas.h"
#include "game/progress/activity/MinigameActivityService.h"
#include "game/progress/save/SaveService.h"
#include "game/publisher/Orsway.h"
#include "play/support/Guests.h"
#include "play/support/PlayTest.h"

namespace fernwick::test {
namespace {

/// The darts game, started at its stand by the dart board's throw line.
class DartsGame : public PlayTest {
protected:
    explicit DartsGame(InputMode mode = InputMode::Touch) : PlayTest(mode) { Find(); }

    void Find() {
        event = Player::Find("Darts/Event").GetComponent<DartsEvent>();
        board = Player::Find("Darts/Board").GetComponent<DartsLogic>();
        dart = Player::Find("Darts/GameDart").GetComponent<Drotic>();
        marker = Player::Find("Darts/Event").GetComponent<DartsAimMarker>();
    }

    static std::string Label(std::string_view name) {
        return Player::Find(fmt::format("Darts/Event/Panel/Card/{}", name)).GetComponent<Text>()->GetText();
    }
    Vec3 MarkerAt() const { return Player::Find("Darts/Board/MarkerParent/Marker").Position(); }

    /// Looks at the stand until its advertisement has played and the game has begun.
    void Start() {
        player.PlaceAt({-10.6f, 0, 12.2f}, 315);
        player.LookAt(Player::Find("Darts/Button/Plate"));
        ASSERT_TRUE(player.WaitUntil(Orsway::IsRewardedShowing, 6)) << "the house card";
        ASSERT_TRUE(player.WaitUntil([&] { return event->IsPlaying(); }, 8));
    }

    /// Puts a finger on the throw button as the marker crosses the bull, a finger's lag ahead of it as a player's eye
    /// leads it, and gives where the marker was fixed.
    Vec3 ThrowAtTheBull() {
        EXPECT_TRUE(player.WaitUntil([&] { return event->IsWaitingForThrow(); }, 5));
        const Vec3 centre = board->Center().Position();
        Vec3 last = MarkerAt();
        const bool crossed = player.WaitUntil(
            [&] {
                const Vec3 now = MarkerAt();
                const Vec3 lead = now + (now - last) * FingerLagFrames;
                last = now;
                return OnTheFace(lead, centre) < 0.008f;
            },
            60);
        EXPECT_TRUE(crossed) << "the marker never crossed the bull";
        player.HoldFinger(Player::Find("Darts/Event/Panel/Throw"));
        player.Wait(0.05f);
        player.LiftFinger();
        return marker->LockedTargetWorldPos();
    }

    /// Frames from the finger going down to the button hearing it.
    static constexpr float FingerLagFrames = 1;

    /// Apart within the board's face.
    float OnTheFace(Vec3 a, Vec3 b) const {
        const Vec3 normal = board->Center().Forward();
        const Vec3 apart = a - b;
        return Length(apart - Dot(apart, normal) * normal);
    }

    Ref<DartsEvent> event;
    Ref<DartsLogic> board;
    Ref<Drotic> dart;
    Ref<DartsAimMarker> marker;
};

TEST_F(DartsGame, ItTakesOverPlayAndLeavingAsksFirstAndKeepsNothing) {
    player.PlaceAt({-12.8f, 0, 13.9f}, 250);
    player.LookAt("Props/Games/Beer1");
    player.Wait(0.2f);
    player.Press(Verb::Grab);
    const Ref<Pickup> bottle = Player::Find("Props/Games/Beer1").GetComponent<Pickup>();
    ASSERT_TRUE(player.WaitUntil([&] { return bottle->IsInHand(); }, 1.5f));
    Actor& sailor = Guest("Sailor");
    Get<FightCreator>().FightWithPlayer(sailor);
    ASSERT_TRUE(player.WaitUntil([&] { return Machine(sailor).CurrentStateID() == int(ActorStates::ActorFight); }, 2));

    Start();
    EXPECT_FALSE(bottle->IsInHand()) << "the bottle falls";
    EXPECT_NE(Machine(sailor).CurrentStateID(), int(ActorStates::ActorFight)) << "the fighter goes home";
    EXPECT_TRUE(Get<HintTargeter>().AreHintsSuppressed());
    EXPECT_FALSE(Player::Find("Player/Controls").GetComponent<CanvasGroup>()->Alpha() > 0) << "the HUD goes";
    EXPECT_TRUE(Get<CameraService>().IsEventActive());
    EXPECT_FALSE(Player::Find("Progress/Money").GetComponent<Canvas>()->IsEnabled()) << "the balance goes";
    EXPECT_TRUE(Player::Find("Progress/Money").IsActive()) << "and coins on their way still arrive";
    EXPECT_EQ(Label("Best"), "Best: 300");
    EXPECT_EQ(Label("Throws"), "Throws: 10");
    ASSERT_TRUE(player.WaitUntil([&] { return marker->IsAiming() && dart->CanThrow(); }, 3));
    player.Wait(0.5f);
    Player::TakePicture("darts_game_aiming");

    player.Tap("Darts/Event/Panel/Exit");
    player.Wait(0.2f);
    ASSERT_TRUE(Player::Find("ExitWarning").GetComponent<ExitWarningCanvas>()->IsShowing());
    player.Tap("ExitWarning/Card/No");
    const Vec3 before = MarkerAt();
    // Its legs ease in and out at their ends, where the next one may turn it back the way it came: on some evenings it
    // ended a third of a second 4 cm off.
    EXPECT_TRUE(player.WaitUntil([&] { return Distance(MarkerAt(), before) > 0.05f; }, 1)) << "the marker roams on";
    EXPECT_TRUE(marker->IsAiming());

    player.Tap("Darts/Event/Panel/Exit");
    player.Wait(0.2f);
    player.Tap("ExitWarning/Card/Yes");
    player.Wait(0.2f);
    EXPECT_FALSE(event->IsPlaying());
    EXPECT_FALSE(Get<MinigameActivityService>().IsAnyMinigameActive());
    EXPECT_FALSE(Get<CameraService>().IsEventActive());
    EXPECT_TRUE(Player::Find("Player/Controls").GetComponent<CanvasGroup>()->Alpha() > 0);
    EXPECT_TRUE(Player::Find("Progress/Money").GetComponent<Canvas>()->IsEnabled());
    EXPECT_FALSE(Get<HintTargeter>().AreHintsSuppressed());
    EXPECT_FALSE(dart->CanThrow()) << "the hand is free";
    EXPECT_FALSE(Player::Find("Darts/Board/MarkerParent/Marker").IsActive());
    EXPECT_EQ(Get<SaveService>().GetDartsHighScore(), 0);
}

// Back from the game the view faces the stand as it did: its bar waits for the view to leave it before it fills, or
// the player who has just said yes to leaving would be sent straight back in.
TEST_F(DartsGame, LeftWithYesItStartsAgainOnlyOnceTheViewHasBeenOffTheStand) {
    Start();
    ASSERT_TRUE(player.WaitUntil([&] { return marker->IsAiming(); }, 3));
    player.Tap("Darts/Event/Panel/Exit");
    player.Wait(0.2f);
    player.Tap("ExitWarning/Card/Yes");
    ASSERT_TRUE(player.WaitUntil([&] { return !Get<CameraService>().IsEventActive(); }, 1));
    const Ref<Image> fill = Player::Find("Darts/Button/Plate/Ad/Bar/Fill").GetComponent<Image>();
    EXPECT_FALSE(player.WaitUntil([&] { return fill->FillAmount() > 0 || event->IsPlaying(); }, 7))
        << "the bar filled under the view that came back to it";
    EXPECT_FALSE(Orsway::IsRewardedShowing()) << "nor asks for its advertisement";

    const Vec3 eyes = player.EyePosition();
    player.LookAt(eyes + Vec3(1, 0, 0));
    player.Wait(0.3f);
    player.LookAt(Player::Find("Darts/Button/Plate"));
    EXPECT_TRUE(player.WaitUntil([&] { return fill->FillAmount() > 0.1f; }, 2)) << "a fresh look fills it";
}

TEST_F(DartsGame, TenThrowsAtTheBullStickWhereTheMarkerStoodAndBeatTheBest) {
    Start();
    for (int throwsLeft = 9; throwsLeft >= 0; --throwsLeft) {
        const Vec3 target = ThrowAtTheBull();
        EXPECT_LT(OnTheFace(target, board->Center().Position()), 0.02f);
        ASSERT_TRUE(player.WaitUntil([&] { return dart->IsConnected(); }, 0.6f)) << "throw " << 10 - throwsLeft;
        EXPECT_LT(OnTheFace(dart->HitCenter(), target), 0.008f) << "where the marker stood";
        if (throwsLeft == 9) Player::TakePicture("darts_game_bull");
        ASSERT_TRUE(player.WaitUntil([&] { return Label("Throws") == fmt::format("Throws: {}", throwsLeft); }, 4));
    }
    EXPECT_GT(event->SessionScore(), 300);
    ASSERT_TRUE(player.WaitUntil([&] { return !event->IsPlaying(); }, 5));
    EXPECT_EQ(Get<SaveService>().GetDartsHighScore(), event->SessionScore());
    const int best = event->SessionScore();

    Restart();
    player = Open(InputMode::Touch);
    Find();
    player.Wait(0.1f);
    EXPECT_EQ(event->HighScore(), best);
    EXPECT_EQ(Label("Best"), fmt::format("Best: {}", best));
}

// Something in the way: the dart never reaches the board, and the throw scores nothing once the board has had three
// seconds to say otherwise.
TEST_F(DartsGame, ADartThatNeverReachesTheBoardScoresNothingAfterThreeSeconds) {
    Spawn(R"({"layer": "Interactables", "position": [-12.9, 1.7, 11.6],
              "components": {"BoxCollider": {"size": [0.05, 1.2, 1.6]}}})");
    Start();
    ThrowAtTheBull();
    const float thrown = Time::Now();
    player.Wait(2.8f);
    EXPECT_FALSE(dart->IsConnected() && OnTheFace(dart->HitCenter(), board->Center().Position()) < 0.4f);
    EXPECT_EQ(Label("Throws"), "Throws: 10") << "still waiting for the board";
    ASSERT_TRUE(player.WaitUntil([&] { return Label("Throws") == "Throws: 9"; }, 4));
    EXPECT_NEAR(Time::Now() - thrown, 3 + 2.5f, 0.2f) << "three seconds' wait, then the pause after a throw";
    EXPECT_EQ(Label("Score"), "Score: 0");
}

/// The same game played with keyboard and mouse.
class DartsGameByKeys : public DartsGame {
protected:
    DartsGameByKeys() : DartsGame(InputMode::KeyboardAndMouse) {}
};

// The throw button shows the Throw key, which presses it as a finger does, and the dart leaves the hand; a key
// pressed while the way out is asked about throws nothing.
TEST_F(DartsGameByKeys, TheThrowKeyThrowsTheDartButNotWhileTheWayOutIsAsked) {
    Start();
    const SceneObject& keyCap = Player::Find("Darts/Event/Panel/Throw/Key");
    EXPECT_TRUE(keyCap.IsActive());
    EXPECT_EQ(keyCap.GetComponent<Text>()->GetText(), "F");
    ASSERT_TRUE(player.WaitUntil([&] { return event->IsWaitingForThrow(); }, 5));
    player.Tap("Darts/Event/Panel/Exit");
    player.Wait(0.2f);
    ASSERT_TRUE(Player::Find("ExitWarning").GetComponent<ExitWarningCanvas>()->IsShowing());
    player.Press(Verb::Throw);
    player.Tap("ExitWarning/Card/No");
    player.Wait(0.2f);
    EXPECT_TRUE(event->IsWaitingForThrow()) << "the key under the dialog threw";

    player.Press(Verb::Throw);
    EXPECT_FALSE(event->IsWaitingForThrow());
    ASSERT_TRUE(player.WaitUntil([&] { return !dart->GetPickup()->IsInHand(); }, 0.5f)) << "the dart leaves the hand";
    ASSERT_TRUE(player.WaitUntil([&] { return Label("Throws") == "Throws: 9"; }, 7));
    EXPECT_TRUE(player.WaitUntil([&] { return event->IsWaitingForThrow(); }, 2)) << "and the next dart is ready";
}

}  // namespace
}  // namespace fernwick::test
