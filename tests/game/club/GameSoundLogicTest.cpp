/*
 * Checks that background tracks play in turn, that their volume falls as the camera moves away
 * from the sound area, and that a track which could not start is tried again. The fixture's camera
 * stands 20 away, so a track begins at its minimum volume. Open spawns the music with a given
 * playlist, and time then has to run before a track can be heard.
 */
#include "engine/scene/Scenes.h"
#include "game/club/music/GameSoundLogic.h"
#include "support/audio/SoundTest.h"

namespace fernwick {
namespace {

class GameSoundLogicTest : public engine::test::SoundTest {
protected:
    GameSoundLogicTest() {
        WriteContent("scenes/Test.json", R"({"children": {
            "Core": {"prefab": "scenes/main/core", "children": {"Records": null}},
            "Spatial": {"prefab": "scenes/main/spatial"},
            "Eyes": {"position": [20, 0, 0], "components": {"Camera": {}}}}})");
        Scenes::LoadNow("Test");
    }

    static GameSoundLogic& Open(std::string_view playlist) {
        // The playlist is pasted between the brackets of a JSON list, so callers pass quoted names
        // with commas, or nothing for an empty list. Doubled braces are how fmt writes a single
        // one.
        return *Spawn(fmt::format(R"({{
            "components": {{"GameSoundLogic": {{"stroboscopeSoundArea": "Area", "backgroundSounds": [{}],
                                               "minVolume": 0.2, "maxVolumeDistance": 2}}}},
            "children": {{"Area": {{"scale": [4, 4, 20], "components": {{"DistanceCheckArea": {{"areaFormType": "Box"}}}}}}}}}})",
                                  playlist))
                    .GetComponent<GameSoundLogic>();
    }
};

TEST_F(GameSoundLogicTest, TracksFollowOneAnotherRoundAndRound) {
    GameSoundLogic& music = Open(R"("test#one", "test#two")");
    RunSeconds(1.5f);
    EXPECT_EQ(Playing("two").size(), 1u);
    RunSeconds(2);
    EXPECT_EQ(Playing("one").size(), 1u);
    music.PlayNext();
    EXPECT_EQ(std::pair(Playing("one").size(), Playing("two").size()), std::pair(size_t(0), size_t(1)));
    music.SetEnabled(false);
    EXPECT_TRUE(Playing("two").empty());

    // With an empty playlist there is no next track to pick, and neither the call nor the frames
    // after it may fail.
    Open("").PlayNext();
    RunSeconds(1);
}

TEST_F(GameSoundLogicTest, VolumeFallsAwayFromTheCentre) {
    GameSoundLogic& music = Open(R"("test#three")");
    ASSERT_TRUE(RunUntil([] { return !Playing("three").empty(); }));
    const AudioInstance track = Playing("three")[0];
    EXPECT_FLOAT_EQ(track.Volume(), 0.2f);

    // Full volume holds up to maxVolumeDistance, 2, and falls evenly to minVolume, 0.2, at 10,
    // which is half the area's length of 20. At 6 it is halfway down: 1 - 0.5 * 0.8 = 0.6.
    for (const auto& [distance, volume] : {std::pair(0.0f, 1.0f), {2.0f, 1.0f}, {6.0f, 0.6f}, {10.0f, 0.2f}}) {
        Scenes::Find("Eyes")->SetPosition({distance, 0, 0});
        RunFrames();
        EXPECT_NEAR(track.Volume(), volume, 1e-5f) << distance;
    }
    music.SetDebugVolume(0);
    RunFrames();
    EXPECT_TRUE(track.IsPlaying() && track.Volume() == 0);
}

TEST_F(GameSoundLogicTest, ATrackThatFindsNoVoiceIsTriedAgain) {
    while (Audio::Play(Audio::LoadEvent("test#one"))) continue;
    // The loop above has taken voices until Play failed, so the first attempt at this track finds
    // none.
    Open(R"("test#three")");
    RunSeconds(0.9f);
    EXPECT_TRUE(Playing("three").empty());
    RunSeconds(0.8f);
    EXPECT_EQ(Playing("three").size(), 1u);
}

}  // namespace
}  // namespace fernwick
