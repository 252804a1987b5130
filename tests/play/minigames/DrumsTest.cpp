#include "engine/render/pipeline/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/minigames/drums/DrumNoteView.h"
#include "game/minigames/drums/DrumRhythmController.h"
#include "game/minigames/drums/DrumTapSurface.h"
#include "game/minigames/drums/DrumsEvent.h"
#include "game/player/camera/CameraService.h"
#include "game/player/pause/ExitWarningCanvas.h"
#include "game/progress/activity/MinigameActivityService.h"
#include "game/progress/save/SaveService.h"
#include "game/publisher/Orsway.h"
#include "play/support/Guests.h"
#include "play/support/PlayTest.h"

namespace fernwick::test {
namespace {

constexpr std::array Pads{"Kick", "Snare", "TomLeft", "TomRight", "Crash"};

/// The drums game, started at the button by the stage's steps, with the band and the crowd in.
class Drums : public PlayTest {
protected:
    explicit Drums(InputMode mode = InputMode::Touch) : PlayTest(mode, Crowd::In) { Find(); }

    void Find() {
        event = Player::Find("Stage/Drums/Event").GetComponent<DrumsEvent>();
        game = Player::Find("Stage/Drums/Event").GetComponent<DrumRhythmController>();
    }

    static std::string Label(std::string_view name) {
        return Player::Find(fmt::format("Stage/Drums/Event/Panel/{}", name)).GetComponent<engine::Text>()->GetText();
    }
    static Actor& Drummer() { return Guest("Guests/Drummer"); }
    static ActorStates DrummerState() { return ActorStates(Machine(Drummer()).CurrentStateID()); }

    void Start() {
        player.PlaceAt({-3.0f, 0.4f, 4.3f}, 0);
        player.LookAt({-1.0f, 1.2f, 6});
        player.Wait(0.2f);
        player.LookAt(Player::Find("Stage/Drums/Button/Plate"));
        ASSERT_TRUE(player.WaitUntil(Orsway::IsRewardedShowing, 6)) << "the house card";
        ASSERT_TRUE(player.WaitUntil([&] { return event->IsPlaying(); }, 8));
    }

    std::vector<Ref<DrumNoteView>> Notes() const {
        std::vector<Ref<DrumNoteView>> notes;
        for (SceneObject* note : Player::Find("Stage/Drums/Notes").Children())
            notes.push_back(note->GetComponent<DrumNoteView>());
        return notes;
    }
    float ToPad(const DrumNoteView& note) const {
        return Distance(note.Position(), game->HitPosition(note.LaneIndex()));
    }
    /// The first note on the track that is within `reach` of its pad and not yet struck.
    Ref<DrumNoteView> NoteWithin(float reach) const {
        for (const Ref<DrumNoteView>& note : Notes()) {
            if (note->Active() && !note->Judged() && ToPad(*note) <= reach) return note;
        }
        return nullptr;
    }

    /// Strikes the pad of each note as it comes within a tenth of a metre of it, `count` times.
    void StrikeAsTheyArrive(int count) {
        for (int struck = 0; struck < count; ++struck) {
            Ref<DrumNoteView> note;
            ASSERT_TRUE(player.WaitUntil([&] { return (note = NoteWithin(0.1f)) != nullptr; }, 10))
                << "note " << struck;
            player.Tap(fmt::format("Stage/Drums/Kit/{}", Pads[size_t(note->LaneIndex())]));
            ASSERT_TRUE(note->Judged()) << "the pad of lane " << note->LaneIndex() << " struck its note";
        }
    }

    Ref<DrumsEvent> event;
    Ref<DrumRhythmController> game;
};

TEST_F(Drums, PerfectStrikesBuildTheComboFiveNotesLetPassEndItAndABetterScoreIsKept) {
    ASSERT_EQ(DrummerState(), ActorStates::IdleDrummer);
    Start();
    const float started = Time::Now();
    EXPECT_FALSE(Player::Find("Stage/DrumKit").IsActive()) << "the drummer's kit goes";
    EXPECT_TRUE(Player::Find("Stage/Drums/Kit").IsActive()) << "for the player's";
    EXPECT_TRUE(Get<CameraService>().IsEventActive());
    EXPECT_FALSE(Player::Find("Player/Controls").GetComponent<CanvasGroup>()->Alpha() > 0) << "the HUD goes";
    EXPECT_EQ(DrummerState(), ActorStates::GoToTypePoint) << "the drummer walks off";
    EXPECT_EQ(Label("Card/Best"), "Best: 1000");
    EXPECT_EQ(Label("Misses"), "Misses: 5");
    EXPECT_EQ(Label("Card/Accuracy"), "Acc: 100%");

    Ref<DrumNoteView> first;
    ASSERT_TRUE(player.WaitUntil(
        [&] {
            return !!(first = [&] {
                for (const Ref<DrumNoteView>& note : Notes())
                    if (note->Active()) return note;
                return Ref<DrumNoteView>();
            }());
        },
        4));
    EXPECT_NEAR(Time::Now() - started, 1.75, 0.05) << "the first note";
    const float shown = Time::Now();
    player.Wait(0.5f);
    Player::TakePicture("drums_first_note");
    ASSERT_TRUE(player.WaitUntil([&] { return first->Phase() == DrumNoteView::NotePhase::AtLine; }, 6));
    EXPECT_NEAR(Time::Now() - shown, 5, 0.05) << "at its pad";
    const Vec3 stool = Player::Find("Stage/DrumKit/Stool").Position();
    EXPECT_GT(Distance(Feet(Drummer()), stool), 1.5f) << "he has left his stool for a musicians' break spot";

    StrikeAsTheyArrive(11);
    EXPECT_EQ(Label("Card/Score"), "Score: 1200");
    EXPECT_EQ(Label("Card/Combo"), "Combo: 11  x2");
    EXPECT_EQ(Label("Judgment"), "PERFECT");
    Player::TakePicture("drums_combo");

    // Lets them all go by.
    ASSERT_TRUE(player.WaitUntil([&] { return Label("Judgment") == "GAME OVER"; }, 20));
    const float over = Time::Now();
    EXPECT_EQ(Label("Misses"), "Misses: 0");
    Player::TakePicture("drums_game_over");
    ASSERT_TRUE(player.WaitUntil([&] { return !event->IsPlaying(); }, 3));
    EXPECT_NEAR(Time::Now() - over, 1.25, 0.05) << "GAME OVER stays";
    // Away from the button, once the view is the player's again.
    player.Wait(1.5f);
    player.LookAt({0, 1.5f, 2});
    EXPECT_EQ(Get<SaveService>().GetDrumsHighScore(), 1200);
    EXPECT_TRUE(Player::Find("Stage/DrumKit").IsActive());
    EXPECT_FALSE(Player::Find("Stage/Drums/Kit").IsActive());
    EXPECT_FALSE(Get<CameraService>().IsEventActive());
    EXPECT_TRUE(player.WaitUntil([] { return DrummerState() == ActorStates::IdleDrummer; }, 25)) << "he comes back";
    EXPECT_LT(Distance(Feet(Drummer()), stool), 0.5f);

    Restart();
    player = Open(InputMode::Touch);
    Find();
    player.Wait(0.2f);
    EXPECT_EQ(Label("Card/Best"), "Best: 1200");
}

TEST_F(Drums, NoLeavesTheNotesWhereTheyStoodAndYesClosesTheGameAtTheNextFrame) {
    Start();
    ASSERT_TRUE(player.WaitUntil([&] { return NoteWithin(3) != nullptr; }, 4));
    player.Wait(1);
    player.Tap("Stage/Drums/Event/Panel/Exit");
    player.Wait(0.1f);
    ASSERT_TRUE(Player::Find("ExitWarning").GetComponent<ExitWarningCanvas>()->IsShowing());
    std::vector<Vec3> where;
    for (const Ref<DrumNoteView>& note : Notes()) where.push_back(note->Position());
    player.Wait(0.5f);
    for (size_t i = 0; i < where.size(); ++i) EXPECT_EQ(Notes()[i]->Position(), where[i]) << "note " << i << " moved";
    player.Tap("ExitWarning/Card/No");
    player.Wait(0.3f);
    EXPECT_TRUE(event->IsPlaying());
    EXPECT_NE(NoteWithin(5)->Position(), where[0]) << "they fly on";

    player.Tap("Stage/Drums/Event/Panel/Exit");
    player.Wait(0.1f);
    player.Tap("ExitWarning/Card/Yes");
    player.Wait(1.0f / 30);
    EXPECT_FALSE(event->IsPlaying()) << "closed at the next frame";
    EXPECT_FALSE(Get<MinigameActivityService>().IsAnyMinigameActive());
    EXPECT_EQ(Get<SaveService>().GetDrumsHighScore(), 0);

    int taps = 0;
    Player::Find("Stage/Drums/Kit/Snare").GetComponent<DrumTapSurface>()->OnPadTapped.Add([&](int) { ++taps; });
    player.Wait(1.5f);
    player.Tap("Stage/Drums/Kit/Snare");
    EXPECT_EQ(taps, 0) << "the pads do nothing afterwards";
    EXPECT_FALSE(Player::Find("Stage/Drums/Kit").IsActive());
}

// A punk in the hall in front of the stage is sick over and over. His marker shows over the mess while the player
// walks about, and is gone for the game: the drummer's view has only the game's own things in it.
TEST_F(Drums, AGuestsMessMarkerStaysOutOfTheGameAndComesBackAfterIt) {
    SceneObject& punk = Spawn(R"({"prefab": "prefabs/actors/guests#punk", "position": [0.5, 0, 2.5],
        "components": {"ActorKorral": {"activityStates": ["IdleStanding", "StartVomit"], "moveableAreas": ["Hall"]}},
        "children": {"Activities": {"children": {
            "Stand": {"components": {"IdleStandingState": {"idleDurationLimits": [0.5, 0.5]}}},
            "Mess": {"prefab": "prefabs/guests/messes#vomit"}}}}})");
    const SceneObject& marker = *punk.Find("Activities/Mess/Marker");
    ASSERT_TRUE(player.WaitUntil([&] { return marker.IsActive(); }, 6)) << "he is sick where the player sees it";

    struct Listener : Object {
    } listener;
    int sick = 0;
    Machine(*punk.GetComponent<Actor>()).StateChanged.Add(&listener, [&](int, int state) {
        sick += state == int(ActorStates::StartVomit);
    });
    ASSERT_NO_FATAL_FAILURE(Start());
    // Played on, or the game ends at its misses.
    bool shown = false;
    for (int struck = 0; struck < 60 && sick < 2 && !HasFatalFailure(); ++struck) {
        StrikeAsTheyArrive(1);
        shown |= marker.IsActive();
    }
    ASSERT_EQ(sick, 2) << "he is sick twice during the game";
    ASSERT_TRUE(event->IsPlaying());
    EXPECT_FALSE(shown) << "the marker stood over the game";
    Player::TakePicture("drums_no_mess_marker");

    player.Tap("Stage/Drums/Event/Panel/Exit");
    player.Wait(0.1f);
    player.Tap("ExitWarning/Card/Yes");
    player.Wait(0.2f);
    ASSERT_FALSE(event->IsPlaying());
    EXPECT_TRUE(player.WaitUntil([&] { return marker.IsActive(); }, 8)) << "and it is back after the game";
}

// The sailor, angry at the bar, walks up to complain to the player at the kit while a game runs; he is turned back as
// he walks onto the boards before the pads, while the singer at her microphone beside them and the drummer leaving his
// stool are let be.
TEST_F(Drums, AGuestWhoComesUpToComplainIsSentBackBeforeThePadsAndTheBandIsLetBe) {
    struct Listener : Object {
    } listener;
    std::map<std::string, std::vector<int>> states;
    for (std::string_view name : {"Sailor", "Guests/Singer", "Guests/Drummer"})
        Machine(Guest(name)).StateChanged.Add(&listener, [&, name = std::string(name)](int, int state) {
            states[name].push_back(state);
        });
    const auto sentBack = [&](const std::string& name) {
        return std::ranges::count(states[name], int(ActorStates::ReturnToFirstState)) > 0;
    };
    Start();
    Actor& sailor = Guest("Sailor");
    ASSERT_TRUE(Machine(sailor).CanChangeTo(ActorStates::ActorComplainDirtyPlace));
    Machine(sailor).ChangeState(ActorStates::ActorComplainDirtyPlace);
    // Played on, so that the game outlasts his walk.
    for (int struck = 0; struck < 60 && !sentBack("Sailor") && !HasFatalFailure(); ++struck) StrikeAsTheyArrive(1);
    ASSERT_TRUE(sentBack("Sailor")) << "never sent back; he stands at " << Feet(sailor).x << ", " << Feet(sailor).y
                                    << ", " << Feet(sailor).z;
    EXPECT_TRUE(event->IsPlaying());
    EXPECT_GT(Feet(sailor).y, 0.2f) << "sent back on the stage";
    const Vec3 beforeThePads{-1.3f, 0.4f, 5.3f};
    StrikeAsTheyArrive(4);
    Player::TakePicture("drums_guest_sent_back");
    EXPECT_GT(Distance(Feet(sailor), beforeThePads), 1.5f) << "he walks off";
    EXPECT_FALSE(sentBack("Guests/Singer"));
    EXPECT_FALSE(sentBack("Guests/Drummer"));
}

// From behind the kit the singer at her microphone stands out of the picture: neither her head nor her body comes
// between the view and the kit's left or the lanes.
TEST_F(Drums, TheSingerAtHerMicrophoneStandsOutOfTheView) {
    Start();
    ASSERT_TRUE(player.WaitUntil([] { return !Get<CameraService>().IsBlending(); }, 3));
    player.Wait(0.5f);
    const Actor& singer = Guest("Guests/Singer");
    const Vec3 mic = Player::Find("Stage/Microphone").Position();
    ASSERT_LT(FlatDistance(Feet(singer), mic), 0.6f) << "at her microphone";
    const Camera& camera = *Camera::Main();
    for (const std::string_view part : {"Body/**/Head", "Body/**/Hips"}) {
        const Vec3 seen = camera.WorldToViewportPoint(singer.Owner().Find(part)->Position());
        EXPECT_LT(seen.x, 0) << part << " is in the picture, " << seen.x << " across it";
    }
    Player::TakePicture("drums_singer_aside");
}

/// The same game played with keyboard and mouse.
class DrumsByMouse : public Drums {
protected:
    DrumsByMouse() : Drums(InputMode::KeyboardAndMouse) {}
};

// A click on a pad strikes it as a finger's tap does.
TEST_F(DrumsByMouse, AClickOnAPadStrikesItsNote) {
    Start();
    StrikeAsTheyArrive(3);
    EXPECT_EQ(Label("Card/Score"), "Score: 300");
    EXPECT_EQ(Label("Judgment"), "PERFECT");
}

}  // namespace
}  // namespace fernwick::test
