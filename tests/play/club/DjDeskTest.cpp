#include "engine/audio/Audio.h"
#include "engine/ui/Text.h"
#include "game/club/dj/DJDesk.h"
#include "play/support/PlayTest.h"

namespace fernwick::test {
namespace {

constexpr Vec3 AtTheDesk{6.4f, 0, 6.6f};  ///< Behind it, where the DJ works.

class DjDesk : public PlayTest {
protected:
    static AudioInstance Stem(std::string_view name) {
        const std::vector<AudioInstance> playing =
            Audio::Playing(AudioEventId::Of(fmt::format("sounds/stage#desk_{}", name)));
        return playing.empty() ? AudioInstance() : playing.front();
    }
    /// The three stems' lengths, which tell the songs apart.
    static std::array<int, 3> Lengths() {
        return {Stem("backing").LengthMs(), Stem("voice").LengthMs(), Stem("drums").LengthMs()};
    }
    static std::string SongName() {
        return Player::Find("Stage/DjDesk/Screen/Canvas/Name/Text").GetComponent<Text>()->GetText();
    }
    static float Bar() { return Player::Find("Stage/DjDesk/Screen/Canvas/Progress/Fill").LocalScale().x; }
    static float Playlist() {
        for (const std::string_view song : {"music/neon_mop", "music/last_orders", "music/wet_floor"}) {
            for (const AudioInstance& track : Audio::Playing(AudioEventId::Of(song))) return track.Volume();
        }
        return -1;
    }

    void PressButton(std::string_view name) {
        player.LookAt(Player::Find(fmt::format("Stage/DjDesk/Mixer/{}", name)));
        player.Wait(0.2f);
        player.Press(Verb::Grab);
        player.Wait(0.3f);
    }
};

TEST_F(DjDesk, PlaysItsSongsWhileTheButtonsPauseAndSkipThemAndThePlaylistGivesWay) {
    DJDesk& desk = Get<DJDesk>();
    EXPECT_FALSE(desk.IsPlaying());
    EXPECT_FALSE(Stem("backing"));
    player.PlaceAt(AtTheDesk, 180);
    player.Wait(2.3f);
    ASSERT_TRUE(desk.IsPlaying()) << "it starts by itself two seconds after the club opens";
    EXPECT_EQ(SongName(), "Song 1");
    const float bar = Bar();
    player.Wait(1.5f);
    EXPECT_GT(Bar(), bar);
    EXPECT_EQ(Playlist(), 0) << "before the stage the desk drowns it";
    player.TakePicture("stage_dj_desk_song_1");

    const std::array<int, 3> first = Lengths();
    EXPECT_EQ(first[0], first[1]);
    EXPECT_EQ(first[0], first[2]);
    PressButton("Next");
    EXPECT_EQ(SongName(), "Song 2");
    const std::array<int, 3> second = Lengths();
    EXPECT_NE(second[0], first[0]) << "another song";
    EXPECT_EQ(second[0], second[1]);
    EXPECT_EQ(second[0], second[2]);

    PressButton("Stop");
    EXPECT_FALSE(desk.IsPlaying());
    const int held = Stem("backing").TimelinePositionMs();
    player.Wait(1);
    EXPECT_EQ(Stem("backing").TimelinePositionMs(), held);
    EXPECT_EQ(Stem("drums").TimelinePositionMs(), held) << "the stems stay together";
    EXPECT_EQ(Playlist(), 0) << "a paused desk still holds the playlist down";
    PressButton("Play");
    EXPECT_TRUE(desk.IsPlaying());
    EXPECT_EQ(SongName(), "Song 2");
    const int resumed = Stem("backing").TimelinePositionMs();
    EXPECT_GT(resumed, held);
    EXPECT_LT(resumed, held + 600) << "on from where it stopped";

    PressButton("Next");
    EXPECT_EQ(SongName(), "Song 3");
    PressButton("Next");
    EXPECT_EQ(SongName(), "Song 1");
    EXPECT_EQ(Lengths(), first);

    player.PlaceAt({4.4f, 0, -11.6f}, 45);  // The janitor's room.
    player.Wait(0.5f);
    EXPECT_GT(Playlist(), 0.05f) << "the far rooms keep the playlist";
}

}  // namespace
}  // namespace fernwick::test
