/*
 * Checks the sound system from the outside, by playing tones of known length and loudness and
 * reading the captured mix, the meter, the timeline or the length. The fixture writes those tones
 * and a bank of events, then adds their folder as a root for assets. Tests change something, run
 * frames so that it takes effect, and only then measure. The device tests swap the fixture's
 * engine for one on the real clock, and the last test exercises the capture ring without an
 * engine.
 */
#include <cstdlib>
#include <fstream>

#include "Signals.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/clips/AudioClip.h"
#include "engine/audio/clips/ClipStream.h"
#include "engine/audio/clips/SoundFile.h"
#include "engine/audio/events/AudioEvent.h"
#include "engine/platform/Files.h"
#include "support/AllocationCounter.h"
#include "support/EngineTest.h"

namespace engine {
namespace {

using namespace test;

class AudioTest : public EngineTest {
protected:
    AudioTest() {
        // The tones all peak at 0.5 but last 1, 2 and 3 seconds, so a test can tell from LengthMs
        // alone which clip was picked.
        for (const int seconds : {1, 2, 3}) {
            SoundFile::Write(clips.Path() / fmt::format("tone{}.wav", seconds), Sine(500, seconds, 0.5f, 16000), 16000);
        }
        WriteContent("test.bank", R"({
            "knock": {"clips": ["tone1"], "spatial": false, "volume": 0.5, "bus": "bus:/effects/props"},
            "any": {"clips": ["tone1", "tone2", "tone3"]},
            "hum": {"clips": ["tone1"], "loop": true, "minDistance": 2, "maxDistance": 12, "rolloff": "Linear", "fadeOut": 0.5},
            "song": {"clips": ["tone1", "tone2", "tone3"], "parameter": "Song"}})");
        Assets::AddRoot(clips.Path());
    }

    static AudioInstance Play(std::string_view name) {
        return Audio::Play(Audio::LoadEvent(fmt::format("test#{}", name)));
    }

    // The first three frames let recent changes reach the mix before capture starts, so that the
    // peaks come from the new state and not from what was heard before it.
    static Stereo Hear() {
        RunFrames(3);
        Audio::CaptureOutput();
        RunFrames(3);
        return Peaks(Audio::TakeOutput());
    }

    /// A second engine, on the real clock and with this SDL sound driver.
    void RunLive(const char* driver, const std::function<void()>& check) {
        WriteFile(clips.Path() / "test.bank", R"({"knock": {"clips": ["tone1"]}})");
        Quit();
        setenv("SDL_AUDIODRIVER", driver, 1);
        {
            const Engine engine({.dataFolder = DataFolder()});
            Assets::AddRoot(clips.Path());
            check();
        }
        unsetenv("SDL_AUDIODRIVER");
    }

    // At pitch 8 the one second tone is over in about an eighth of a second. The limit of 1000
    // frames turns a sound that never ends into a failed test instead of a hang.
    static bool EndsByItself(AudioInstance sound) {
        sound.SetPitch(8);
        for (int frame = 0; frame < 1000 && sound.IsPlaying(); ++frame) Engine::Current().Run(1);
        return !sound.IsPlaying();
    }

    static void WriteFile(const std::filesystem::path& path, std::string_view text) { std::ofstream(path) << text; }

    TemporaryFolder clips;
};

TEST_F(AudioTest, TheFirstCrowdOfLongSoundsAtOnceFindsItsStreamsReady) {
    const std::filesystem::path file = clips.Path() / "long.wav";
    SoundFile::Write(file, Sine(100, 10.1, 0.1f, 8000), 8000);
    const auto clip = std::make_shared<AudioClip>(file);
    EXPECT_GT(clip->Length(), 10) << "too long to be kept in memory";
    // Room for the pointers is reserved, and the sound system started, before counting begins, so
    // an allocation seen afterwards comes from opening a stream.
    std::vector<std::shared_ptr<SampleSource>> streams;
    streams.reserve(ClipStream::IdleKept);
    Play("knock");  // the sound system is up
    RunFrames();
    const AllocationCounter allocations;
    for (size_t i = 0; i < ClipStream::IdleKept; ++i) streams.push_back(clip->Open(false));
    EXPECT_EQ(allocations.Count(), 0u);
    EXPECT_TRUE(streams.back()->IsStreamed());
}

TEST_F(AudioTest, AMeteredStreamReadsFrameByFrameAsTheSameSoundKeptInMemory) {
    // The long one is streamed and decoded between frames; the short one, the same samples up to its end, is read
    // whole when first heard. Rising, so that a meter a frame out of step reads otherwise.
    Frames rising = Sine(700, 11, 1, 44100);
    // The loudness climbs from 0.05 to 0.55 over the 11 seconds. The short file is cut from the
    // same samples at 9.5 seconds, so both must give equal readings for as long as it lasts.
    for (size_t i = 0; i < rising.size(); ++i) rising[i] = rising[i] * (0.05f + 0.5f * float(i) / float(rising.size()));
    SoundFile::Write(clips.Path() / "long.wav", rising, 44100);
    SoundFile::Write(clips.Path() / "short.wav", std::span(rising).first(size_t(9.5 * 44100)), 44100);
    WriteContent("stems.bank",
                 R"({"long": {"clips": ["long"], "spatial": false}, "short": {"clips": ["short"], "spatial": false}})");
    const AudioInstance streamed = Audio::Play(Audio::LoadEvent("stems#long"));
    const AudioInstance kept = Audio::Play(Audio::LoadEvent("stems#short"));
    // A pitch of 1.3 makes playback step between samples, which both ways of reading must do
    // alike. It also shortens the 9.5 seconds to about 7.3, and the 400 frames have to fit into
    // that, or the kept sound would end first.
    streamed.SetPitch(1.3f);
    kept.SetPitch(1.3f);
    for (const AudioInstance& sound : {streamed, kept}) sound.Peak();

    float first = 0;
    float last = 0;
    for (int frame = 0; frame < 400; ++frame) {
        RunFrames(1);
        // The comparison is exact: a stream that is one frame late would read a different point of
        // the rise.
        ASSERT_EQ(streamed.Peak(), kept.Peak()) << "frame " << frame;
        if (frame == 10) first = kept.Peak();
        last = kept.Peak();
    }
    EXPECT_GT(first, 0.05f);
    EXPECT_GT(last, first * 1.5f) << "the meter follows the sound as it rises";
}

TEST_F(AudioTest, ASoundFollowsTheClockAndEnds) {
    const AudioInstance sound = Play("knock");
    EXPECT_TRUE(sound.IsPlaying());
    EXPECT_EQ(sound.LengthMs(), 1000);

    // With the time scale at 0 the sound still advances by half a second, so it follows unscaled
    // time.
    Time::SetScale(0);
    RunSeconds(0.5f);
    EXPECT_NEAR(sound.TimelinePositionMs(), 500, 20);

    sound.SetPaused(true);
    RunSeconds(2);
    EXPECT_TRUE(sound.IsPlaying());
    EXPECT_NEAR(sound.TimelinePositionMs(), 500, 30);

    sound.SetPaused(false);
    // From 500 ms on, 0.2 s at double pitch leads to 900 ms, still inside the 1000 ms clip. The
    // next 0.1 s would lead to 1100 ms, so the sound has ended by then.
    sound.SetPitch(2);
    RunSeconds(0.2f);
    EXPECT_TRUE(sound.IsPlaying());
    RunSeconds(0.1f);
    EXPECT_FALSE(sound.IsPlaying());

    const AudioInstance next = Play("knock");
    // The old handle belongs to a sound that has ended, and stopping it must not touch the one
    // started since.
    sound.Stop();
    EXPECT_TRUE(next.IsPlaying());
}

TEST_F(AudioTest, DistanceAndDirectionAreThoseOfTheListener) {
    SceneObject& ears = Spawn(R"({"position": [10, 0, 0], "rotation": [0, 90, 0]})");
    Audio::SetListener(&ears);
    const AudioInstance hum = Play("hum");
    // Offsets are in the listener's own space. As the listener is both moved and turned, the
    // results come out right only if its position and its rotation are both taken into account.
    const auto hearAt = [&](Vec3 offset) {
        hum.SetPosition(ears.TransformPoint(offset));
        return Hear();
    };

    const Stereo near = hearAt({0, 0, 2});
    // At the minimum distance of 2 the tone keeps its full 0.5, and a sound straight ahead is
    // shared by equal power: 0.5 times the square root of one half is 0.354 for each ear.
    EXPECT_NEAR(near.left, 0.354f, 0.005f);
    EXPECT_NEAR(near.right, near.left, 1e-3f);
    // Linear rolloff from 2 to 12 leaves (12 - 7) / (12 - 2), which is one half, at distance 7,
    // and nothing beyond 12.
    EXPECT_NEAR(hearAt({0, 0, 7}).left, near.left / 2, 0.005f);
    EXPECT_LT(hearAt({0, 0, 12.1f}).Peak(), 1e-6f);

    const Stereo side = hearAt({2, 0, 0});
    EXPECT_GT(side.right, 4 * side.left);
    // Panning moves loudness between the ears but keeps the total power, so left and right
    // together still make 0.5.
    EXPECT_NEAR(std::hypot(side.left, side.right), 0.5f, 0.005f);
}

TEST_F(AudioTest, ASoundFollowsItsObjectAndOutlivesIt) {
    SceneObject& fan = Spawn("{}");
    const AudioInstance hum = Play("hum");
    hum.Follow(fan);
    // The object is moved and destroyed before a frame has run, yet the sound must end up at its
    // last position, to the left.
    fan.SetPosition({-2, 0, 0});
    fan.Destroy();
    // The looped clip lasts one second, so 2.25 seconds of play leave it at 250 ms.
    RunSeconds(2.25f);
    EXPECT_NEAR(hum.TimelinePositionMs(), 250, 20);
    const Stereo heard = Hear();
    EXPECT_GT(heard.left, 4 * heard.right);

    // A stopped sound no longer counts as playing although its fade of 0.5 s can still be heard.
    // After 0.2 s and the frames that Hear runs, about half is left, and 0.3 s later it is silent.
    hum.Stop();
    EXPECT_FALSE(hum.IsPlaying());
    RunSeconds(0.2f);
    EXPECT_NEAR(Hear().left, heard.left / 2, 0.04f);
    RunSeconds(0.3f);
    EXPECT_EQ(Hear().Peak(), 0);
}

TEST_F(AudioTest, BusesScaleWhatIsHeardButNotTheMeter) {
    const AudioInstance sound = Play("knock");
    sound.SetVolume(0.8f);
    // This reading is dropped, and the next one covers the three frames in between. It should be
    // 0.5 of the tone, times 0.5 of the event, times 0.8 of the instance, which is 0.2.
    sound.Peak();
    RunFrames(3);
    EXPECT_NEAR(sound.Peak(), 0.2f, 0.005f);

    Audio::SetBusVolume(Audio::MasterBus, 0.5f);
    Audio::SetBusVolume("bus:/effects", 0.5f);
    // The event plays on bus:/effects/props, whose name merely begins with this one. Buses must be
    // matched by whole path parts, or the sound would fall silent instead of reaching 0.2 * 0.5 *
    // 0.5 = 0.05.
    Audio::SetBusVolume("bus:/effects/prop", 0);
    EXPECT_NEAR(Hear().left, 0.05f, 0.002f);
    EXPECT_NEAR(sound.Peak(), 0.2f, 0.005f);
}

TEST_F(AudioTest, AParameterPicksTheClipUntilTheFrameEnds) {
    // Nothing that uses the parameter has been loaded yet, so setting it is refused. Once "song"
    // is loaded, its three clips give the values 0 to 2.
    EXPECT_FALSE(Audio::SetGlobalParameter("Song", 1));
    const AudioInstance first = Play("song");
    const AudioInstance second = Play("song");
    EXPECT_EQ(Audio::GlobalParameterMaximum("Song"), 2);
    EXPECT_TRUE(Audio::SetGlobalParameter("Song", 1));
    // The instance's own value wins over the global one, and 9 is held to the last clip, tone3.
    // The other instance follows the global 1 to tone2.
    EXPECT_TRUE(second.SetParameter("Song", 9));
    EXPECT_FALSE(second.SetParameter("Mood", 1));
    RunFrames();
    // Set after the frame has ended, so the first sound keeps the clip it has already begun.
    Audio::SetGlobalParameter("Song", 0);
    EXPECT_EQ(first.LengthMs(), 2000);
    EXPECT_EQ(second.LengthMs(), 3000);
}

TEST_F(AudioTest, VariantsNeverRepeatBackToBack) {
    std::set<int> lengths;
    for (int i = 0, last = 0; i < 20; ++i) {
        const int length = Play("any").LengthMs();
        // The exchange stores the new length and returns the one before it. The first round
        // compares with 0, which no clip has.
        EXPECT_NE(length, std::exchange(last, length));
        lengths.insert(length);
    }
    EXPECT_EQ(lengths.size(), 3u);
}

TEST_F(AudioTest, BadContentIsNamed) {
    EXPECT_THROW(Audio::LoadEvent("test#missing"), ContentError);
    EXPECT_FALSE(Audio::Play(AudioEventId::Of("test#missing")));

    WriteContent("torn.wav", "RIFF");
    // Playing a damaged file gives back an instance as usual. The failure shows up in the frames
    // that follow, so the expected error is announced before they run.
    const AudioInstance sound = Audio::Play(Assets::Load<AudioClip>("torn"), {});
    const ExpectedError error("torn.wav");
    RunFrames();
    EXPECT_FALSE(sound.IsPlaying());

    // An Ogg file that lacks only its last hundredth still begins as a sound should.
    SoundFile::Write(clips.Path() / "whole.ogg", Sine(500, 2, 0.5f, 16000), 16000);
    const std::string whole = std::string(Files::Read(clips.Path() / "whole.ogg").value());
    WriteContent("cut.ogg", whole.substr(0, whole.size() * 99 / 100));
    EXPECT_NEAR(Assets::Load<AudioClip>("whole")->Length(), 2, 0.01);
    // The missing end is noticed when the length is asked for, and playing the same clip must fail
    // too rather than play up to the cut.
    EXPECT_THROW(Assets::Load<AudioClip>("cut")->Length(), std::runtime_error);
    const AudioInstance cut = Audio::Play(Assets::Load<AudioClip>("cut"), {});
    const ExpectedError named("cut.ogg: damaged sound");
    RunFrames();
    EXPECT_FALSE(cut.IsPlaying());
}

TEST_F(AudioTest, ASoundKnowsHowLongItsClipsAreFromItsLoadOn) {
    // Read as the sound loads rather than in the frame that first plays it: the files may go after, and the lengths
    // are still known.
    WriteContent("late.bank", R"({"pair": {"clips": ["tone2", "tone3"]}, "torn": {"clips": ["torn"]}})");
    WriteContent("torn.wav", "RIFF");
    const Asset<AudioEvent> pair = Assets::Load<AudioEvent>("late#pair");
    for (const int seconds : {2, 3}) std::filesystem::remove(clips.Path() / fmt::format("tone{}.wav", seconds));
    EXPECT_NEAR(pair->clips[0]->Length(), 2, 0.01);
    EXPECT_NEAR(pair->clips[1]->Length(), 3, 0.01);

    // A file that is not a sound leaves its sound loaded, and says what is wrong with it when it is asked about.
    const Asset<AudioEvent> torn = Assets::Load<AudioEvent>("late#torn");
    EXPECT_THROW(torn->clips[0]->Length(), std::runtime_error);
}

TEST_F(AudioTest, ASourcePlaysWhileItIsEnabled) {
    SceneObject& radio =
        Spawn(R"({"components": {"AudioSource": {"clip": "tone2", "volume": 0.5, "settings": {"spatial": false}}}})");
    EXPECT_NEAR(Hear().left, 0.25f, 0.005f);
    radio.SetActive(false);
    // Playing a source on an inactive object must stay silent. Before that it was heard without a
    // call to Play, at 0.5 of the tone times its volume of 0.5, which is 0.25.
    radio.GetComponent<AudioSource>()->Play();
    RunFrames(3);
    EXPECT_EQ(Hear().Peak(), 0);
}

TEST_F(AudioTest, WithoutDevicesThereIsOneWarningAndSoundsStillEnd) {
    int warnings = 0;
    // The listener is in place before the second engine starts, so warnings from its start are
    // counted too. Playback and microphone both lack a device, yet together they may warn just
    // once.
    const LogListener listener([&](LogLevel level, std::string_view) { warnings += level == LogLevel::Warning; });
    RunLive("none", [] {
        EXPECT_FALSE(Audio::HasDevice());
        EXPECT_TRUE(Audio::GetMicrophone().DeviceNames().empty());
        EXPECT_FALSE(Audio::GetMicrophone().StartRecording(0, std::make_shared<CaptureRing>(100)));
        EXPECT_TRUE(EndsByItself(Play("knock")));
    });
    EXPECT_EQ(warnings, 1);
}

TEST_F(AudioTest, DevicesDriveTheMixerAndTheRing) {
    RunLive("dummy", [] {
        EXPECT_TRUE(Audio::HasDevice());
        const auto ring = std::make_shared<CaptureRing>(100 * MixRate);
        EXPECT_TRUE(Audio::GetMicrophone().StartRecording(0, ring));
        EXPECT_TRUE(EndsByItself(Play("knock")));
        // The amount recorded depends on the real clock, so the test asks merely that something
        // has arrived.
        EXPECT_GT(ring->Position(), 0);
    });
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(CaptureRingTest, AReadGoesRoundTheEndAndStartsAnywhereEvenBeforeTheStart) {
    CaptureRing ring(5);
    // The ring now holds 6, 7, 3, 4, 5.
    ring.Write(std::vector<float>{1, 2, 3, 4, 5, 6, 7});  // 6 and 7 take the places of 1 and 2
    struct Case {
        int first;
        std::vector<float> samples;
    };
    // A start is taken round the five places in both directions: 12 becomes 2 and reads 3, -1
    // becomes 4 and reads 5, then 6, and -7 becomes 3 and reads 4. The second case asks for six
    // samples, more than the ring holds, and comes round to the 4 it began with.
    for (const Case& c : {Case{0, {6, 7, 3}}, {3, {4, 5, 6, 7, 3, 4}}, {-1, {5, 6}}, {12, {3}}, {-7, {4}}}) {
        std::vector<float> read(c.samples.size());
        ring.ReadSamples(c.first, read);
        EXPECT_EQ(read, c.samples) << c.first;
    }
}

}  // namespace
}  // namespace engine
