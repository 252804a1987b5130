/*
 * Runs the game with the DJDesk's owner switched off and checks the music by captured output and
 * by the track's own volume. Both tests wait a second before Track() looks the instance up, and
 * judge later volumes against one read earlier.
 */
#include "engine/audio/Audio.h"
#include "game/club/dj/DJDesk.h"
#include "game/club/music/GameSoundLogic.h"
#include "game/club/music/GameSoundMuter.h"
#include "play/support/PlayTest.h"

namespace fernwick::test {
namespace {

class Music : public PlayTest {
protected:
    // Looked up afresh on each call; at(0) needs an instance to be playing already.
    static AudioInstance Track() { return Audio::Playing(AudioEventId::Of("music/neon_mop")).at(0); }
};

TEST_F(Music, IsHeardFromTheStartAndSwellsTowardsTheDanceFloorWhileTheStageIsSilent) {
    Get<DJDesk>().Owner().SetActive(false);  // Before it starts: the playlist gives way to it.
    Audio::CaptureOutput();
    player.Wait(1);
    const float peak = std::ranges::max(Audio::TakeOutput(), {}, &Stereo::Peak).Peak();
    EXPECT_GT(peak, 0.05f);
    EXPECT_LT(peak, 0.5f);
    const float inTheBackRoom = Track().Volume();

    player.PlaceAt({0, 0, -1.5f}, 0);
    ASSERT_TRUE(player.WalkTo(Vec3(0, 0, 1)));
    EXPECT_GT(Track().Volume(), 2 * inTheBackRoom);
}

TEST_F(Music, F9SilencesThePlaylistAndBringsItBackAtFullVolumeAndF10FlipsTheDesksSwitch) {
    Get<DJDesk>().Owner().SetActive(false);
    player.Wait(1);
    GameSoundLogic& playlist = Get<GameSoundLogic>();
    const GameSoundMuter& muter = *FindComponent<GameSoundMuter>();
    const float heard = Track().Volume();
    ASSERT_GT(heard, 0);
    // Half volume makes the second F9 telling: restoring the earlier value would give 0.5, not 1.
    // Since heard was read before this, it still fits the final comparison.
    playlist.SetDebugVolume(0.5f);
    player.PressKey(Key::F9);
    EXPECT_EQ(playlist.DebugVolume(), 0);
    player.Wait(0.2f);
    EXPECT_EQ(Track().Volume(), 0);
    player.PressKey(Key::F9);
    EXPECT_EQ(playlist.DebugVolume(), 1) << "full volume, not what it was before";
    player.Wait(0.2f);
    EXPECT_NEAR(Track().Volume(), heard, 0.01f);

    player.PressKey(Key::F10);
    EXPECT_FALSE(muter.DjVolumeState());
    player.PressKey(Key::F10);
    EXPECT_TRUE(muter.DjVolumeState());
}

}  // namespace
}  // namespace fernwick::test
