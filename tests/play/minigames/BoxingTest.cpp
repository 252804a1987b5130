#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/actors/locomotion/LocomotionAnimatorModule.h"
#include "game/minigames/boxing/BoxingBag.h"
#include "game/minigames/boxing/BoxingConfig.h"
#include "game/minigames/boxing/BoxingEvent.h"
#include "game/player/camera/CameraService.h"
#include "game/progress/save/SaveService.h"
#include "game/publisher/Orsway.h"
#include "play/support/Guests.h"
#include "play/support/PlayTest.h"
#include "support/ExpectedError.h"

namespace fernwick::test {
namespace {

/// The boxing machine on the games room's south wall, started at its stand.
class Boxing : public PlayTest {
protected:
    explicit Boxing(InputMode mode = InputMode::Touch) : PlayTest(mode) { Find(); }

    void Find() {
        event = Player::Find("Boxing/Event").GetComponent<BoxingEvent>();
        bag = Player::Find("Boxing/Machine").GetComponent<BoxingBag>();
    }

    static std::string Text(std::string_view name) {
        return Player::Find(name).GetComponent<engine::Text>()->GetText();
    }
    static std::string Panel(std::string_view label) { return Text(fmt::format("Boxing/Event/Panel/Card/{}", label)); }
    static float ZoneCentre() { return Player::Find("Boxing/Event/Panel/Bar/Perfect").LocalPosition().x / 780 + 0.5f; }

    void Start() {
        player.PlaceAt({-10.6f, 0, 9.5f}, 180);
        // From elsewhere, as a player comes up to it.
        player.LookAt({-9.2f, 1, 9.3f});
        player.Wait(0.2f);
        player.LookAt(Player::Find("Boxing/Button/Plate"));
        ASSERT_TRUE(player.WaitUntil(Orsway::IsRewardedShowing, 6)) << "the house card";
        ASSERT_TRUE(player.WaitUntil([&] { return event->IsPlaying(); }, 8));
    }

    /// Taps the hit button as the marker crosses the middle of the zone; the punch is judged where the marker was
    /// drawn last. On the third punch it crosses the bar in a third of a second.
    void PunchInTheMiddle() {
        ASSERT_TRUE(player.WaitUntil([&] { return event->IsAcceptingInput(); }, 5));
        const bool crossed =
            player.WaitUntil([&] { return std::abs(event->SlidePosition() - ZoneCentre()) < 0.025f; }, 20);
        ASSERT_TRUE(crossed);
        player.HoldFinger(Player::Find("Boxing/Event/Panel/Hit"));
        player.Wait(0.05f);
        player.LiftFinger();
    }

    Ref<BoxingEvent> event;
    Ref<BoxingBag> bag;
};

TEST_F(Boxing, ThreePunchesInTheMiddleOfTheZoneScoreTheMostAndAreKept) {
    EXPECT_EQ(Text("Boxing/Machine/Best/Text"), "200");
    Start();
    std::vector<int> totals;
    event->OnSessionScoreChanged.Add([&](int total) { totals.push_back(total); });
    for (int punch = 1; punch <= 3; ++punch) {
        PunchInTheMiddle();
        ASSERT_TRUE(player.WaitUntil([&] { return int(totals.size()) == punch; }, 2)) << "punch " << punch;
        if (punch == 1) {
            EXPECT_FALSE(bag->IsReady()) << "knocked back";
            player.Wait(0.1f);
            Player::TakePicture("boxing_punch");
        }
    }
    EXPECT_EQ(totals, (std::vector{333, 666, 999}));
    ASSERT_TRUE(player.WaitUntil([&] { return Panel("Score") == "NEW BEST!\n999"; }, 3));
    Player::TakePicture("boxing_new_best");
    EXPECT_EQ(Text("Boxing/Machine/Score/Text"), "999");
    ASSERT_TRUE(player.WaitUntil([&] { return !event->IsPlaying(); }, 4));
    EXPECT_EQ(Get<SaveService>().GetBoxingHighScore(), 999);
    EXPECT_EQ(Text("Boxing/Machine/Best/Text"), "999");
    EXPECT_FALSE(Get<CameraService>().IsEventActive());
}

TEST_F(Boxing, AGameLeftAfterTwoPunchesKeepsNothingAndItsNextGameScoresOnce) {
    Start();
    std::vector<int> totals;
    event->OnSessionScoreChanged.Add([&](int total) { totals.push_back(total); });
    for (int punch = 1; punch <= 2; ++punch) {
        PunchInTheMiddle();
        ASSERT_TRUE(player.WaitUntil([&] { return int(totals.size()) == punch; }, 2));
    }
    // Leaves as the third punch is on its way.
    PunchInTheMiddle();
    player.Tap("Boxing/Event/Panel/Exit");
    player.Wait(0.1f);
    player.Tap("ExitWarning/Card/Yes");
    ASSERT_TRUE(player.WaitUntil([&] { return !event->IsPlaying(); }, 3));
    EXPECT_EQ(Get<SaveService>().GetBoxingHighScore(), 0);
    EXPECT_FALSE(Get<CameraService>().IsEventActive());
    EXPECT_GT(Player::Find("Player/Controls").GetComponent<CanvasGroup>()->Alpha(), 0);

    totals.clear();
    // The view swings back to the player, and the next advertisement comes a few seconds after the last.
    player.Wait(1.5f);
    ASSERT_TRUE(player.WaitUntil([] { return Orsway::RewardedAvailable("event_boxing"); }, 30));
    Start();
    PunchInTheMiddle();
    ASSERT_TRUE(player.WaitUntil([&] { return !totals.empty(); }, 2));
    player.Wait(0.5f);
    EXPECT_EQ(totals, (std::vector{333})) << "one punch, counted once";
}

// Gloves whose swing never calls HitEvent would never land a punch: the club says which swing, on which gloves.
TEST_F(Boxing, AGlovesSwingThatNeverCallsHitEventIsAContentError) {
    WriteContent("controllers/boxing_gloves.json", R"({
        "parameters": {"Hit": "Trigger", "MediumHit": "Trigger", "SuperHit": "Trigger"},
        "layers": {"Base": {"states": {
            "Idle": {"clip": "clips/fixtures/boxing_gloves#Idle"},
            "Hit": {"clip": "clips/fixtures/boxing_gloves#Hit", "next": "Idle"},
            "MediumHit": {"clip": "clips/fixtures/boxing_gloves#Idle", "next": "Idle"},
            "SuperHit": {"clip": "clips/fixtures/boxing_gloves#SuperHit", "next": "Idle"}}}}})");
    const ExpectedError named(
        R"(Minigames/Boxing/Camera/Gloves: animator: the punch "MediumHit" plays Idle, which never calls HitEvent)");
    Restart();
    player = Open(InputMode::Touch);
    Find();
    // The gloves come out with the game.
    Start();
    ASSERT_TRUE(player.WaitUntil([] { return Player::Find("Boxing/Camera/Gloves").IsActive(); }, 3));
}

// The sailor, sent from the bar to the spot before the machine while a game runs, is turned back as he walks in.
TEST_F(Boxing, AGuestWhoWalksIntoTheGameIsSentBack) {
    Start();
    Actor& sailor = Guest("Sailor");
    std::vector<int> states;
    struct Listener : Object {
    } listener;
    Machine(sailor).StateChanged.Add(&listener, [&](int, int state) { states.push_back(state); });
    SceneObject& spot = SceneObject::Create("BeforeTheMachine");
    spot.SetPosition({-11.4f, 0, 9.3f});
    const RoutineHandle walk = sailor.GetModule<LocomotionAnimatorModule>()->MoveTo(
        spot, LocomotionType::Default, PathfindingType::OnStart, true, false, -1, true);
    EXPECT_TRUE(
        player.WaitUntil([&] { return std::ranges::count(states, int(ActorStates::ReturnToFirstState)) > 0; }, 40))
        << "never sent back";
    EXPECT_GT(Distance(Feet(sailor), spot.Position()), 0.5f) << "stopped short of the spot";
    walk.Stop();
}

/// The same machine played with keyboard and mouse.
class BoxingByKeys : public Boxing {
protected:
    BoxingByKeys() : Boxing(InputMode::KeyboardAndMouse) {}
};

// The hit button shows the Hit key, and each of the two Hit keys punches as a finger on the button does.
TEST_F(BoxingByKeys, TheHitKeysPunch) {
    Start();
    EXPECT_TRUE(Player::Find("Boxing/Event/Panel/Hit/Key").IsActive());
    EXPECT_EQ(Text("Boxing/Event/Panel/Hit/Key"), "Q");
    std::vector<int> totals;
    event->OnSessionScoreChanged.Add([&](int total) { totals.push_back(total); });
    for (const Key key : {Key::Q, Key::LeftCtrl}) {
        ASSERT_TRUE(player.WaitUntil([&] { return event->IsAcceptingInput(); }, 5));
        ASSERT_TRUE(player.WaitUntil([&] { return std::abs(event->SlidePosition() - ZoneCentre()) < 0.025f; }, 20));
        player.PressKey(key);
        ASSERT_TRUE(player.WaitUntil([&] { return totals.size() == (key == Key::Q ? 1u : 2u); }, 2)) << "no punch";
    }
    EXPECT_GT(totals[0], 300) << "the punch is judged when the key goes down";
    EXPECT_GT(totals[1] - totals[0], 300);
}

}  // namespace
}  // namespace fernwick::test
