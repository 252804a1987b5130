#include "game/club/dj/DJDesk.h"
#include "game/guests/staff/IdleDrummerState.h"
#include "play/support/Guests.h"
#include "play/support/PlayTest.h"

namespace fernwick::test {
namespace {

class Band : public PlayTest {
protected:
    Band() : PlayTest(InputMode::Touch, Crowd::In) {}

    static ActorStates StateOf(std::string_view name) {
        return static_cast<ActorStates>(Machine(Guest(fmt::format("Guests/{}", name))).CurrentStateID());
    }
    static IdleDrummerState& Drumming() {
        return *Player::Find("Guests/Drummer").GetComponentInChildren<IdleDrummerState>();
    }
};

TEST_F(Band, TheDjStartsTheSongsTheDrummerBeatsToTheirDrumsAndBothStepBackAtASongsEnd) {
    DJDesk& desk = Get<DJDesk>();
    player.PlaceAt({0, 0, 1.5f}, 0);
    ASSERT_TRUE(player.WaitUntil([&] { return desk.IsPlaying(); }, 4));
    EXPECT_EQ(StateOf("Dj"), ActorStates::IdleDJDance);
    EXPECT_TRUE(desk.IsControlledByActor());
    ASSERT_EQ(StateOf("Drummer"), ActorStates::IdleDrummer);
    EXPECT_EQ(desk.ActorDrumVolume(), 1) << "the drums are heard while he plays";
    EXPECT_TRUE(player.WaitUntil([] { return Drumming().IsDrumming(); }, 5)) << "he beats along to the drum stem";
    player.LookAt(Player::Find("Stage/DrumKit").Position() + Vec3(0, 0.5f, 0));
    player.Wait(0.3f);
    player.TakePicture("stage_band_playing");

    // Through to the song's end: both wind down and then take up the next song.
    int completed = 0;
    desk.OnClipCompleted.Add([&] { ++completed; });
    ASSERT_TRUE(player.WaitUntil([&] { return completed > 0; }, 130));
    EXPECT_FALSE(Drumming().IsDrumming()) << "he sits back as the song ends";
    player.Wait(2);
    EXPECT_EQ(StateOf("Drummer"), ActorStates::IdleDrummer) << "and plays the next one";
    EXPECT_EQ(StateOf("Dj"), ActorStates::IdleDJDance);
    EXPECT_EQ(desk.SongIndex(), 1);
}

}  // namespace
}  // namespace fernwick::test
