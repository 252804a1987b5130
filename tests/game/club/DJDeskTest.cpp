/*
 * Runs a whole DJ desk, with its knobs, screen, turntables and sound area, against a sound bank
 * written for the test. The desk plays three stems of one song together and scales them by its
 * volume knob and by the camera's distance, while the controllers bend pitch and bass and the
 * scratcher follows the disks. Tests open the desk, let its two-second delay pass, then turn, drag
 * or move something and read the playing stems or the screen's text. Time spent before a check is
 * therefore part of what it checks.
 */
#include "engine/scene/Scenes.h"
#include "engine/ui/Text.h"
#include "game/club/dj/DJDesk.h"
#include "game/club/dj/DJDeskControllers.h"
#include "game/club/dj/DjBoothControls.h"
#include "game/club/music/GameSoundLogic.h"
#include "support/ExpectedError.h"
#include "support/audio/SoundTest.h"

namespace fernwick {
namespace {

class DJDeskTest : public engine::test::SoundTest {
protected:
    DJDeskTest() {
        // The first three events can serve as stems of one desk: same clips in the same order,
        // chosen by the same parameter. The last two each break that in one way, "short" by
        // holding clip1 where the others have clip2 and "any" by having no parameter.
        WriteContent("desk.bank", R"({
            "mix": {"clips": ["clip1", "clip2", "clip3"], "parameter": "DjDeskSongIndex"},
            "voice": {"clips": ["clip1", "clip2", "clip3"], "parameter": "DjDeskSongIndex"},
            "drums": {"clips": ["clip1", "clip2", "clip3"], "parameter": "DjDeskSongIndex"},
            "short": {"clips": ["clip1", "clip1", "clip3"], "parameter": "DjDeskSongIndex"},
            "any": {"clips": ["clip1", "clip2", "clip3"]}})");
        WriteContent("config/booth.json", R"({"type": "DjBoothConfig"})");
        WriteContent("scenes/Test.json", R"({"children": {
            "Core": {"prefab": "scenes/main/core", "children": {"Records": null}},
            "Spatial": {"prefab": "scenes/main/spatial"},
            "Eyes": {"components": {"Camera": {}}}}})");
        Scenes::LoadNow("Test");
    }

    /// A desk whose sound area is 10 m across, loudest at its very centre.
    static std::string DeskJson(std::string_view voice = "desk#voice") {
        // Braces of the JSON are doubled because fmt reads a single pair as a placeholder; the one
        // single pair takes the voice event. Only the volume knob is given a starting position, at
        // full, so the distance tests see the area's fade alone.
        return fmt::format(R"({{
            "components": {{
                "DJDesk": {{"mixedSound": "desk#mix", "voiceSound": "{}", "drumSound": "desk#drums",
                          "volumeKnob": "Volume", "djDeskScreen": "Screen", "sceneSoundArea": "Area"}},
                "DJDeskInstaller": {{"djDesk": "."}},
                "DJDeskPitchController": {{"djDesk": ".", "pitchKnob": "Pitch", "djDeskScreen": "Screen"}},
                "DJDeskCompressorController": {{"djDesk": ".", "speedKnob": "Speed", "djDeskScreen": "Screen"}},
                "AudioScratcher": {{"djDesk": ".", "scratchSound": "test#loop", "leftDisk": "Left", "rightDisk": "Right",
                                   "pitchController": "."}}
            }},
            "children": {{
                "Area": {{"scale": 10, "components": {{"DistanceCheckArea": {{}}}}}},
                "Volume": {{"components": {{"DjKnobControl": {{"config": "config/booth", "initialProgress": 1}}}}}},
                "Pitch": {{"components": {{"DjKnobControl": {{"config": "config/booth"}}}}}},
                "Speed": {{"components": {{"DjKnobControl": {{"config": "config/booth"}}}}}},
                "Left": {{}}, "Right": {{}},
                "Screen": {{
                    "components": {{"DjDeskScreen": {{"clipNameGlyph": "Name", "pitchGlyph": "Pitch", "volumeGlyph": "Volume",
                        "bassGlyph": "Bass", "fillBar": "Fill", "rightSide": "Right", "leftSide": "Left",
                        "widthFollower": "Name", "marquee": "Name"}}}},
                    "children": {{
                        "Name": {{"components": {{"RectTransform": {{}}, "Text": {{}}, "GlyphWidthFollower": {{"textMesh": "."}},
                                 "GlyphMarquee": {{"textMesh": ".", "screen": ".."}}}}}},
                        "Pitch": {{"components": {{"Text": {{}}}}}}, "Volume": {{"components": {{"Text": {{}}}}}},
                        "Bass": {{"components": {{"Text": {{}}}}}}, "Fill": {{}},
                        "Right": {{"position": [1, 0, 0]}}, "Left": {{"position": [-1, 0, 0]}}
                    }}
                }}
            }}}})",
                           voice);
    }
    // Call this before Part(), Shown() or Drag(): they go through _desk, which is null until then.
    DJDesk& Open() {
        _desk = Spawn(DeskJson());
        return *_desk->GetComponent<DJDesk>();
    }
    SceneObject& Part(std::string_view path) const { return *_desk->Find(path); }

    // With nothing playing this gives an empty instance, which tests as false; a paused stem is
    // still found.
    static AudioInstance Stem(std::string_view name) {
        const std::vector<AudioInstance> playing = Audio::Playing(AudioEventId::Of(fmt::format("desk#{}", name)));
        return playing.empty() ? AudioInstance() : playing.front();
    }
    std::string Shown(std::string_view line) const {
        return Part(fmt::format("Screen/{}", line)).GetComponent<Text>()->GetText();
    }
    // A drag of 100 pixels is worth half the knob's range, and the sign gives the direction.
    void Drag(std::string_view knob, float pixels) const {
        DjKnobControl& control = *Part(knob).GetComponent<DjKnobControl>();
        control.SetArmed(true);
        control.OnDrag({pixels, 0});
    }

    Ref<SceneObject> _desk;
};

TEST_F(DJDeskTest, StartsTwoSecondsInAndCountsItsSongsRound) {
    DJDesk& desk = Open();
    std::vector<PerformanceType> acts;
    // Added before the desk starts, so the start itself is heard as one positive performance.
    desk.OnPlayerPerformed().Add([&](PerformanceType act) { acts.push_back(act); });
    RunSeconds(1.9f);
    EXPECT_FALSE(Stem("mix"));
    RunSeconds(0.2f);
    ASSERT_TRUE(desk.IsPlaying());
    EXPECT_EQ(Shown("Name"), "Song 1");
    EXPECT_EQ(acts, std::vector{PerformanceType::Positive});

    // Going round from the third song to the first counts as a completed clip like the other two,
    // hence three.
    int completed = 0;
    desk.OnClipCompleted.Add([&] { ++completed; });
    for (const std::string_view song : {"Song 2", "Song 3", "Song 1"}) {
        ASSERT_TRUE(RunUntil([&] { return Shown("Name") == song; }, 4)) << song;
    }
    EXPECT_EQ(completed, 3);
    EXPECT_EQ(Stem("voice").LengthMs(), Stem("mix").LengthMs());
}

TEST_F(DJDeskTest, StopOnlyPausesAndEitherButtonCountsWhateverTheDeskIsDoing) {
    DJDesk& desk = Open();
    RunSeconds(2.2f);
    // Added after the desk has started, so the list holds only the four presses. The second press
    // of each pair finds the desk already in the state it asks for and is still told to the
    // listeners.
    std::vector<PerformanceType> acts;
    desk.OnPlayerPerformed().Add([&](PerformanceType act) { acts.push_back(act); });
    desk.OnStopSoundPressed();
    desk.OnStopSoundPressed();
    EXPECT_FALSE(desk.IsPlaying());
    EXPECT_TRUE(Stem("mix").IsPaused());
    EXPECT_GT(desk.CurrentVolume(), 0) << "a paused desk still holds the playlist down";
    desk.OnPlaySoundPressed();
    desk.OnPlaySoundPressed();
    EXPECT_FALSE(Stem("drums").IsPaused());
    EXPECT_EQ(acts, (std::vector{PerformanceType::Negative, PerformanceType::Negative, PerformanceType::Positive,
                                 PerformanceType::Positive}));
}

TEST_F(DJDeskTest, FadesWithThePlayersDistanceAndOnlyThePerformersBringInTheirStems) {
    DJDesk& desk = Open();
    RunSeconds(2.1f);
    // The area's radius is 5 m and the volume falls in a straight line: 1 - 2.5 / 5 = 0.5 at 2.5
    // m, 0 at the edge. At 8 m the same sum would be negative, so it has to stop at 0.
    for (const auto& [distance, volume] : {std::pair(0.0f, 1.0f), {2.5f, 0.5f}, {5.0f, 0.0f}, {8.0f, 0.0f}}) {
        Scenes::Find("Eyes")->SetPosition({distance, 0, 0});
        RunFrames();
        EXPECT_NEAR(Stem("mix").Volume(), volume, 1e-4f) << distance;
    }
    Scenes::Find("Eyes")->SetPosition({2.5f, 0, 0});
    RunFrames();
    EXPECT_EQ(Stem("voice").Volume(), 0);
    EXPECT_EQ(Stem("drums").Volume(), 0);
    // Starts at -1 so that a callback that was not called cannot pass for a quiet one.
    float voice = -1;
    desk.OnUpdateAudioVoice.Add([&](float level) { voice = level; });
    // Both stems are at 0 until a performer raises them, though they play along with the mix. The
    // new level reaches them at once, with no frame between, and is multiplied by the desk's 0.5.
    desk.SetActorVoiceVolume(1);
    desk.SetActorDrumVolume(1);
    EXPECT_NEAR(Stem("voice").Volume(), 0.5f, 1e-4f);
    EXPECT_NEAR(Stem("drums").Volume(), 0.5f, 1e-4f);
    RunFrames(3);
    EXPECT_NEAR(voice, 0.25f * 0.5f, 0.01f) << "the level heard, after the desk's volume";
}

TEST_F(DJDeskTest, AStemThatCannotStartLeavesNothingPlaying) {
    while (Audio::Play(Audio::LoadEvent("test#loop"))) continue;
    // The loop above has taken every voice there is, so stopping one leaves room for a single stem
    // out of three when the desk starts.
    Audio::Playing(AudioEventId::Of("test#loop")).front().Stop();
    RunSeconds(0.1f);
    DJDesk& desk = Open();
    RunSeconds(2.1f);
    EXPECT_FALSE(desk.IsPlaying());
    EXPECT_FALSE(Stem("mix")) << "the one stem that found a voice is stopped with the rest";
    EXPECT_EQ(desk.CurrentVolume(), 0);
}

// The refusal comes while the desk is being spawned, not when it first tries to play.
TEST_F(DJDeskTest, StemsThatDoNotPickTheSameSongAreRefused) {
    for (const std::string_view voice : {"desk#any", "desk#short"}) {
        EXPECT_THROW(Spawn(DeskJson(voice)), ContentError) << voice;
    }
}

TEST_F(DJDeskTest, KnobsSetVolumePitchAndBassAndTheScreenShowsThem) {
    DJDesk& desk = Open();
    RunSeconds(2.1f);
    std::vector<PerformanceType> acts;
    // Each knob gets a further listener that does nothing, so the checks below also show that the
    // desk and its controllers still hear a knob somebody else listens to.
    for (const char* knob : {"Volume", "Pitch", "Speed"}) {
        Part(knob).GetComponent<DjKnobControl>()->OnProgressChanged.Add([](float) {});
    }
    desk.OnPlayerPerformed().Add([&](PerformanceType act) { acts.push_back(act); });

    Drag("Volume", -100);  // From 1 to 0.5.
    EXPECT_EQ(Shown("Volume"), "50%");
    EXPECT_NEAR(Stem("mix").Volume(), 0.5f, 1e-4f);
    // One drag takes this knob to its upper end, x1.5, so it starts no lower than the middle. The
    // second drag at the end of the test would go past that and has to change nothing.
    Drag("Pitch", 100);
    EXPECT_EQ(Shown("Pitch"), "x1.5");
    EXPECT_FLOAT_EQ(Stem("drums").Pitch(), 1.5f);
    Drag("Speed", 100);
    EXPECT_EQ(Shown("Bass"), "100%");
    // Pitch reaches the stems at once, but the equaliser is only read after a frame.
    RunFrames();
    EXPECT_NEAR(Stem("voice").Effects().equaliser->lowDb, 10, 1e-4f);
    EXPECT_EQ(acts.size(), 1u) << "the desk tells of its own knob; the controllers tell their own listeners";

    Drag("Pitch", 100);
    EXPECT_EQ(Shown("Pitch"), "x1.5") << "at its end a knob stays put";
}

TEST_F(DJDeskTest, TurntablesBendThePitchAndScratchWithoutJumpingAcrossHalfATurn) {
    DJDesk& desk = Open();
    AudioScratcher& scratcher = *desk.Owner().GetComponent<AudioScratcher>();
    RunSeconds(2.1f);
    SceneObject& left = Part("Left");
    SceneObject& right = Part("Right");

    // Setting the disks is itself a turn, which bends and scratches. The second that follows lets
    // both die away, so the turns below are measured from 175° at rest.
    left.SetLocalRotation(Euler(0, 175, 0));
    right.SetLocalRotation(Euler(0, 175, 0));
    RunFrames();
    RunSeconds(1);
    ASSERT_NEAR(Stem("mix").Pitch(), 1, 0.02f);
    EXPECT_FALSE(scratcher.IsScratching()) << "still for a quarter of a second, the scratch falls silent";

    // The plain difference is -175 - 175 = -350°, nearly a full turn back; taken the short way it
    // is +10°. The two bounds on the pitch tell these apart.
    left.SetLocalRotation(Euler(0, -175, 0));  // 10° on, across the half turn.
    RunFrames();
    EXPECT_LT(Stem("mix").Pitch(), 0.95f) << "bent down";
    EXPECT_GT(Stem("mix").Pitch(), 0.5f) << "by a little, not by a whole turn back";
    RunSeconds(1);
    EXPECT_NEAR(Stem("mix").Pitch(), 1, 0.011f) << "and glides back";

    // From 175° to -170° is 15° the short way, again across the half turn. Nothing moves
    // afterwards, so the scratch is still heard after 0.2 s and gone after 0.3 s, either side of
    // the quarter second it is held.
    right.SetLocalRotation(Euler(0, -170, 0));
    RunFrames();
    ASSERT_TRUE(scratcher.IsScratching());
    EXPECT_LE(Playing("loop").front().Volume(), 1.0f);
    EXPECT_GT(Playing("loop").front().Volume(), 0.9f) << "15° in a frame";
    RunSeconds(0.2f);
    EXPECT_TRUE(scratcher.IsScratching());
    RunSeconds(0.1f);
    EXPECT_FALSE(scratcher.IsScratching());
}

TEST_F(DJDeskTest, ThePlaylistGivesWayToTheDesk) {
    DJDesk& desk = Open();
    Spawn(R"({"components": {"GameSoundLogic": {"stroboscopeSoundArea": "Area", "backgroundSounds": ["test#loop"],
                                                    "maxVolumeDistance": 9}},
              "children": {"Area": {"scale": 20, "components": {"DistanceCheckArea": {}}}}})");
    // The desk has not started yet, so the playlist is at full volume even though the camera
    // stands at the desk's centre. The 1.2 s below carry the time past the desk's start at two
    // seconds.
    RunSeconds(1);
    EXPECT_NEAR(Playing("loop").front().Volume(), 1, 1e-4f);
    Scenes::Find("Eyes")->SetPosition({4.5f, 0, 0});  // The desk at a tenth.
    RunSeconds(1.2f);
    ASSERT_NEAR(desk.CurrentVolume(), 0.1f, 1e-4f);
    EXPECT_EQ(Playing("loop").front().Volume(), 0);
    // The desk is at 1 - 4.75 / 5 = 0.05 here. A desk at 0.1 silences the playlist, so at 0.05 it
    // is left with 1 - 0.05 / 0.1 = 0.5.
    Scenes::Find("Eyes")->SetPosition({4.75f, 0, 0});  // A twentieth: the playlist half down.
    RunFrames(2);
    EXPECT_NEAR(Playing("loop").front().Volume(), 0.5f, 0.01f);
}

}  // namespace
}  // namespace fernwick
