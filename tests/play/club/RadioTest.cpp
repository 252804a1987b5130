#include "engine/assets/Assets.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "play/support/PlayTest.h"

namespace fernwick::test {
namespace {

class Radio : public PlayTest {
protected:
    /// The mean level of what the player hears over the next two seconds.
    float Loudness() {
        Audio::CaptureOutput();
        player.Wait(2);
        double sum = 0;
        const std::vector<Stereo> heard = Audio::TakeOutput();
        for (const Stereo& sample : heard) sum += sample.Mono() * sample.Mono();
        return float(std::sqrt(sum / double(heard.size())));
    }
};

TEST_F(Radio, PlaysItsOwnSongsInTheBackRoomAndASwitchStopsAndStartsIt) {
    const SceneObject& radio = Player::Find("Club/Janitor/Radio");
    AudioSource& source = *radio.GetComponent<AudioSource>();
    player.PlaceAt(radio.Position() + Vec3(1.1f, -radio.Position().y, -0.6f), 240);
    player.LookAt(radio.Position() + Vec3(0, 0.08f, 0));
    player.Wait(0.5f);
    ASSERT_TRUE(source.IsPlaying());
    const Asset<AudioClip> loud = Assets::Load<AudioClip>("music/mop_bucket_soul/mix");
    EXPECT_TRUE(source.Clip() == loud || source.Clip() == Assets::Load<AudioClip>("music/night_shift_shuffle/mix"));
    // Which song comes first is drawn as the club opens. The other one opens softly, as loud here as the club's music
    // through the walls, so the louder one is put on: beside it, what is left once the radio is off shows plainly.
    if (source.Clip() != loud) {
        source.SetClip(loud);
        source.Play();
        player.Wait(0.5f);
    }
    EXPECT_TRUE(Player::Find("Club/Janitor/Radio/Lamp").IsActive());
    const float playing = Loudness();
    player.TakePicture("radio_playing");

    player.Press(Verb::Grab);
    player.Wait(0.5f);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_FALSE(Player::Find("Club/Janitor/Radio/Lamp").IsActive());
    EXPECT_LT(Loudness(), 0.5f * playing) << "only the club's music, far off, is left";
    player.TakePicture("radio_off");

    player.Press(Verb::Grab);
    player.Wait(0.5f);
    EXPECT_TRUE(source.IsPlaying());
}

}  // namespace
}  // namespace fernwick::test
