#include "engine/audio/Audio.h"
#include "game/club/dj/DJDesk.h"
#include "play/support/PlayTest.h"

namespace fernwick::test {
namespace {

class Music : public PlayTest {
protected:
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

}  // namespace
}  // namespace fernwick::test
