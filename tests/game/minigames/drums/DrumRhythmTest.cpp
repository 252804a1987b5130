/*
 * Plays a two-lane drum game in hand-fed time and checks its judging, scoring, note spawning,
 * losing, sounds and the panel that shows the results. Open spawns the game from a JSON layout and
 * stores the controller and its note pool, and judgments are collected in order through OnJudged.
 * Tests either let notes travel by ticking or set one at an exact distance and strike it at once.
 * The config is written before Open, so a test that needs another one overwrites it first.
 */
#include "engine/scene/Scenes.h"
#include "engine/ui/Text.h"
#include "game/minigames/drums/DrumNoteView.h"
#include "game/minigames/drums/DrumRhythmController.h"
#include "game/minigames/drums/DrumsModePanel.h"
#include "support/audio/SoundTest.h"

namespace fernwick {
namespace {

/// Two lanes ten metres apart, each a metre long towards its hit point, and three notes.
class DrumRhythmTest : public engine::test::SoundTest {
protected:
    // Colours and gradients have one entry for each of the two lanes, but there is only one hit
    // sound, which leaves lane 1 silent. Timing windows and score steps are not set here, so the
    // tests rest on the config's defaults for them.
    DrumRhythmTest() {
        WriteContent("config/drums.json", R"({"type": "DrumRhythmConfig", "maxMisses": 3, "startDelaySeconds": 1,
            "laneNoteColors": ["#ff0000", "#00ff00"], "laneNoteGradients": [[[0, "#ff0000"]], [[0, "#00ff00"]]],
            "laneHitSounds": ["test#one"], "musicSound": "test#loop"})");
        WriteContent("scenes/Test.json", R"({"children": {
            "Core": {"prefab": "scenes/main/core", "children": {"Records": null}},
            "Eyes": {"components": {"Camera": {}}}}})");
        Scenes::LoadNow("Test");
    }

    // The lanes text is a run of JSON members without outer braces, spliced in among the
    // controller's own fields. That lets a test pass hit and start points that do not match.
    DrumRhythmController& Open(std::string_view lanes = R"("laneHitPoints": ["A/Hit", "B/Hit"],
            "laneStartPoints": ["A/Start", "B/Start"])") {
        SceneObject& game = Spawn(fmt::format(R"({{
            "components": {{"DrumRhythmController": {{"config": "config/drums", "pool": "Notes", {}, "highwayVisual": "Lanes"}}}},
            "children": {{
                "A": {{"children": {{"Start": {{"position": [0, 0, 1]}}, "Hit": {{}}}}}},
                "B": {{"children": {{"Start": {{"position": [10, 0, 1]}}, "Hit": {{"position": [10, 0, 0]}}}}}},
                "Lanes": {{}},
                "Notes": {{"components": {{"DrumNoteViewPool": {{"views": ["N1", "N2", "N3"],
                    "tapTargets": ["N1:DrumNoteTap", "N2:DrumNoteTap", "N3:DrumNoteTap"]}}}},
                  "children": {{"N1": {{"components": {{"DrumNoteView": {{}}, "DrumNoteTap": {{"view": "."}}}}}},
                               "N2": {{"components": {{"DrumNoteView": {{}}, "DrumNoteTap": {{"view": "."}}}}}},
                               "N3": {{"components": {{"DrumNoteView": {{}}, "DrumNoteTap": {{"view": "."}}}}}}}}}}}}}})",
                                              lanes));
        _game = game.GetComponent<DrumRhythmController>();
        _notes = game.Find("Notes")->GetComponent<DrumNoteViewPool>();
        _game->OnJudged.Add([this](DrumJudgment judgment) { judged.push_back(judgment); });
        return *_game;
    }

    /// Through the start delay, to the first note.
    DrumNoteView& FirstNote() {
        _game->BeginSession();
        _game->Tick(1);
        _game->Tick(0.01f);
        return *_notes->Views()[0];
    }
    /// Puts a note that far before its lane's hit point.
    void Place(DrumNoteView& note, float distance) {
        note.Owner().SetPosition(_game->HitPosition(note.LaneIndex()) + Vec3(0, 0, distance));
    }
    const std::vector<Ref<DrumNoteView>>& Notes() const { return _notes->Views(); }

    std::vector<DrumJudgment> judged;

private:
    Ref<DrumRhythmController> _game;
    Ref<DrumNoteViewPool> _notes;
};

TEST_F(DrumRhythmTest, TheReachOfAStrikeJudgesPerfectGoodOrNothingAndTheComboLiftsTheScore) {
    DrumRhythmController& game = Open();
    struct Case {
        float distance;
        std::vector<DrumJudgment> judged;
    };
    // The distances sit close to the limits: 0.4 m is still good while 0.41 m is out of reach.
    for (const Case& strike :
         {Case{0.16f, {DrumJudgment::Perfect}}, Case{0.4f, {DrumJudgment::Good}}, Case{0.41f, {}}}) {
        judged.clear();
        DrumNoteView& note = FirstNote();
        Place(note, strike.distance);
        // With two lanes, 1 minus the index is the other one: 0 gives 1 and 1 gives 0.
        game.OnPadTapped(1 - note.LaneIndex());
        EXPECT_TRUE(judged.empty()) << "the other lane's pad";
        game.OnPadTapped(note.LaneIndex());
        game.OnPadTapped(note.LaneIndex());
        EXPECT_EQ(judged, strike.judged) << strike.distance << " m, struck twice";
        // Each case begins a new session, so the combo must start again from nought: after the
        // second case it is 1, not 2.
        EXPECT_EQ(game.Combo(), int(strike.judged.size())) << "a strike that reaches nothing breaks nothing";
    }

    // Ten perfect strikes at x1, and then x2.
    DrumScoreTracker score(&game.Config());
    score.Reset();
    // Ten hits of 100 at x1 make 1000, and the eleventh already counts double: 1000 + 200 = 1200.
    for (int hit = 0; hit < 11; ++hit) score.RegisterHit(100);
    EXPECT_EQ(score.Score(), 1200);
    EXPECT_EQ(score.Multiplier(), 2);
    // Fourteen more hits bring the combo from 11 to 25, where the multiplier reaches 3.
    for (int combo = 12; combo <= 25; ++combo) score.RegisterHit(100);
    EXPECT_EQ(score.Multiplier(), 3);
    score.RegisterMiss();
    EXPECT_EQ(score.Multiplier(), 1);
    EXPECT_EQ(score.Combo(), 0);
    // The miss resets combo and multiplier but not the count of hits: 25 of 26 strikes, about
    // 96.15 %.
    EXPECT_NEAR(score.AccuracyPercent(), 100.0f * 25 / 26, 1e-4f);
}

TEST_F(DrumRhythmTest, NotesComeEveryHalfSecondToOneAndAQuarterNeverTwiceInALaneAndOnlyAsManyAsThePoolHas) {
    DrumRhythmController& game = Open();
    game.BeginSession();
    game.Tick(0.99f);
    EXPECT_FALSE(Notes()[0]->Active()) << "before the start delay is over";
    game.Tick(0.02f);
    game.Tick(0.001f);
    ASSERT_TRUE(Notes()[0]->Active());
    EXPECT_FALSE(Notes()[1]->Active());
    std::vector<int> lanes{Notes()[0]->LaneIndex()};
    // The first note is already out, so two more are due within two gaps of at most 1.2 s, which
    // is 240 ticks of 0.01 s.
    for (int step = 0; step < 240 && lanes.size() < 3; ++step) {
        game.Tick(0.01f);
        const int active = int(std::ranges::count_if(Notes(), [](const auto& note) { return note->Active(); }));
        // Views are taken in index order and none goes back during this stretch, so the newest
        // note is at the active count minus one.
        if (active > int(lanes.size())) lanes.push_back(Notes()[size_t(active - 1)]->LaneIndex());
    }
    ASSERT_EQ(lanes.size(), 3u) << "three within 1.2 s each";
    EXPECT_NE(lanes[0], lanes[1]);
    EXPECT_NE(lanes[1], lanes[2]);
    // Three seconds is longer than any gap, so another note falls due while no view is free. The
    // three in play must stay as they are.
    game.Tick(3);
    EXPECT_TRUE(std::ranges::all_of(Notes(), [](const auto& note) { return note->Active(); })) << "a full pool";
}

TEST_F(DrumRhythmTest, TheLastAllowedMissLosesOnceAfterItsJudgmentAndTheNotesThenStandStill) {
    DrumRhythmController& game = Open();
    int failed = 0;
    game.OnFailed.Add([&] {
        ++failed;
        EXPECT_EQ(judged.back(), DrumJudgment::Miss) << "judged before the game is lost";
    });
    game.BeginSession();
    const float start = game.MusicVolume();
    // Nobody strikes, so notes are lost one after another until the third miss ends the run. The
    // limit of 2000 ticks, 20 s, keeps a game that never ends from hanging the test.
    for (int step = 0; step < 2000 && game.IsRunning(); ++step) game.Tick(0.01f);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(std::ranges::count(judged, DrumJudgment::Miss), 3);
    EXPECT_EQ(game.MissesRemaining(), 0);
    EXPECT_LT(game.MusicTargetVolume(), start) << "the backing sinks with the misses";
    std::vector<Vec3> where;
    for (const auto& note : Notes()) where.push_back(note->Position());
    // Time and both pads are tried after the loss. Positions are compared exactly, as a stopped
    // game must not move a note at all.
    game.Tick(1);
    game.OnPadTapped(0);
    game.OnPadTapped(1);
    for (size_t i = 0; i < where.size(); ++i) EXPECT_EQ(Notes()[i]->Position(), where[i]);
    EXPECT_EQ(failed, 1);
    // Being lost only halts the game. The notes are put away and the music is silent once the
    // session is ended.
    game.EndSession();
    EXPECT_TRUE(std::ranges::none_of(Notes(), [](const auto& note) { return note->Active(); }));
    EXPECT_TRUE(Playing("loop").empty());
}

TEST_F(DrumRhythmTest, AStruckNoteSoundsItsLanesHitAndPerfectStrikesRaiseTheBacking) {
    DrumRhythmController& game = Open();
    DrumNoteView& note = FirstNote();
    ASSERT_EQ(Playing("loop").size(), 1u);
    Place(note, 0);
    const float before = game.MusicTargetVolume();
    // Strikes through the note's own tap target instead of a lane pad, so this route to the
    // judging is covered too.
    note.Owner().GetComponent<DrumNoteTap>()->OnPressDown();
    EXPECT_EQ(judged, std::vector{DrumJudgment::Perfect});
    // The lane is picked by the game, so both outcomes are allowed for: one sound in lane 0, none
    // in lane 1.
    EXPECT_EQ(Playing("one").size(), note.LaneIndex() == 0 ? 1u : 0u) << "lane 1 has no sound of its own";
    // The target volume is compared, not the current one, so no ticks are needed for the music to
    // get there.
    EXPECT_NEAR(game.MusicTargetVolume(), before + 0.08f, 1e-5f);
    note.Owner().GetComponent<DrumNoteTap>()->OnPressDown();
    EXPECT_EQ(judged.size(), 1u) << "a struck note is struck once";
}

TEST_F(DrumRhythmTest, LanesWithoutAStartAColourOrATrailAreRefused) {
    WriteContent("config/drums.json", R"({"type": "DrumRhythmConfig", "laneNoteGradients": [[[0, "#ff0000"]]]})");
    EXPECT_THROW(Open(), ContentError) << "one trail for two lanes";
    WriteContent("config/drums.json", R"({"type": "DrumRhythmConfig", "laneNoteGradients": [[[0, "#ff0000"]], []]})");
    // Two hit points against a single start point, and after that no lanes at all.
    EXPECT_THROW(Open(R"("laneHitPoints": ["A/Hit", "B/Hit"], "laneStartPoints": ["A/Start"])"), ContentError);
    EXPECT_THROW(Open(R"("laneHitPoints": [], "laneStartPoints": [])"), ContentError);
}

TEST_F(DrumRhythmTest, ThePanelShowsTheAccuracyAsAWholePercentRoundedAwayFromNought) {
    DrumsModePanel& panel = *Spawn(R"({"components": {"CanvasGroup": {},
        "DrumsModePanel": {"canvasGroup": ".", "accuracyText": "Acc:Text", "comboText": "Combo:Text"}},
        "children": {"Acc": {"components": {"Text": {}}}, "Combo": {"components": {"Text": {}}}}})")
                                 .GetComponent<DrumsModePanel>();
    const auto text = [&](std::string_view label) {
        return panel.Owner().Find(label)->GetComponent<engine::Text>()->GetText();
    };
    // 66.67 goes up to 67 and 0.4 down to 0. The half in 62.5 is the telling case: it must give
    // 63, where rounding halves to even would give 62.
    for (const auto& [percent, shown] :
         {std::pair{100.0f, "Acc: 100%"}, {200.0f / 3, "Acc: 67%"}, {62.5f, "Acc: 63%"}, {0.4f, "Acc: 0%"}}) {
        panel.SetAccuracy(percent);
        EXPECT_EQ(text("Acc"), shown);
    }
    panel.SetCombo(11, 2);
    EXPECT_EQ(text("Combo"), "Combo: 11  x2");
}

}  // namespace
}  // namespace fernwick
