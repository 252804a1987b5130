/*
 * Plays tones, clips, streams and captured sound through a Mixer and judges the frames that come
 * out by their peaks and their largest step from one sample to the next. Tests change the settings
 * of a voice and then call Run, which commits, renders and collects in that order on one thread;
 * only the last test renders on a thread of its own. Other tests count allocations to show that
 * the sources of finished sounds are used again. Since a source is only given back when its last
 * owner lets go, the order of releasing, running and opening matters throughout.
 */
#include <thread>

#include <gtest/gtest.h>
#include <malloc.h>

#include "Signals.h"
#include "engine/audio/clips/AudioClip.h"
#include "engine/audio/clips/ClipStream.h"
#include "engine/audio/clips/SoundFile.h"
#include "engine/audio/clips/Streamer.h"
#include "engine/audio/device/CaptureRing.h"
#include "engine/audio/mixer/Mixer.h"
#include "support/AllocationCounter.h"
#include "support/TemporaryFolder.h"

namespace engine {
namespace {

using namespace test;

class MixerTest : public testing::Test {
protected:
    // The voice starts with default settings and is first heard in the render after the next
    // commit. The result of Start is empty when no voice is free, so this is only for tests that
    // leave some.
    int StartTone(double hertz, float amplitude) {
        return *mixer.Start(std::make_shared<ToneSource>(hertz, amplitude));
    }

    /// Commits, renders, and also adds what it rendered to `heard`.
    Frames Run(double seconds) {
        Frames frames(size_t(seconds * MixRate));
        // Committing first lets this render use the settings changed since the last one. Appending
        // to `heard` joins the runs up, so that a click on the seam between two of them is found
        // as well.
        mixer.Commit();
        mixer.Render(frames);
        mixer.Collect();
        heard.insert(heard.end(), frames.begin(), frames.end());
        return frames;
    }

    /// The level once a change has taken hold.
    float SettledPeak() {
        // The first 0.2 s are thrown away, as gains may still be moving in them. The 0.1 s that
        // are measured hold four full periods even of a 40 Hz tone, so the crest is in there.
        Run(0.2);
        return Peaks(Run(0.1)).left;
    }

    Asset<AudioClip> Clip(const Frames& frames, int sampleRate) {
        // The counter gives each clip of a test its own file name, so that a later one does not
        // overwrite a file that a stream may still be reading.
        const std::filesystem::path file = folder.Path() / fmt::format("{}.wav", ++clipCount);
        SoundFile::Write(file, frames, sampleRate);
        return std::make_shared<AudioClip>(file);
    }

    Mixer mixer{Mixer::Pace::Patient};
    Frames heard;
    TemporaryFolder folder;
    int clipCount = 0;
};

TEST_F(MixerTest, StemsStayLockedThroughPausesAndPitchChanges) {
    // The third stem is the other two upside down: one sample of slip and they no longer cancel.
    const Frames first = Sine(3001, 12, 0.3f, 44100);
    // Twelve seconds outlast the test: a pitch is heard for about 0.8 s, and the five of them add
    // up to 7.23, so some 6 s of the stems are used and none comes to its end.
    const Frames second = Sine(1733, 12, 0.3f, 44100);
    Frames third(first.size());
    for (size_t i = 0; i < third.size(); ++i) third[i] = (first[i] + second[i]) * -1.0f;
    std::vector<int> voices;
    for (const Frames* stem : {&first, &second, &std::as_const(third)})
        voices.push_back(*mixer.Start(Clip(*stem, 44100)->Open(false)));

    for (const float pitch : {1.0f, 0.1f, 3.5f, 0.73f, 1.9f}) {
        for (const bool paused : {false, true, false}) {
            // The whole settings are replaced, so anything not named here goes back to its
            // default.
            for (const int voice : voices) mixer.Settings(voice) = {.pitch = pitch, .paused = paused};
            EXPECT_LT(Peaks(Run(0.137)).Peak(), 1e-3f) << pitch;
        }
        // A stem that is turned down is not decoded, yet must come back in step.
        mixer.Settings(voices[1]).volume = 0;
        // Without the second stem the other two leave that stem upside down, a tone of 0.3.
        // Hearing it also proves that the silence before came from cancelling and not from a mixer
        // that plays nothing.
        EXPECT_GT(Peaks(Run(0.5)).Peak(), 0.25f);
        mixer.Settings(voices[1]).volume = 1;
        // Gives the volume time to come back up before the next round asks for silence.
        Run(0.02);
    }
    EXPECT_LT(Peaks(Run(0.1)).Peak(), 1e-3f);
    EXPECT_EQ(mixer.Status(voices[0]).frame, mixer.Status(voices[1]).frame);
}

TEST_F(MixerTest, NothingIsHeardBeforeTheCommit) {
    StartTone(440, 0.5f);
    Frames frames(1000);
    // Rendered directly and not through Run, which would commit.
    mixer.Render(frames);
    EXPECT_EQ(Peaks(frames).Peak(), 0);
    EXPECT_NEAR(Peaks(Run(0.05)).Peak(), 0.5f, 0.01f);
}

TEST_F(MixerTest, EqualiserBoostsItsBandAndTheMeterShowsIt) {
    struct Case {
        double hertz;
        EqualiserSettings equaliser;
        float expectedDb;
    };
    for (const auto& [hertz, equaliser, expectedDb] :
         std::vector<Case>{{40, {.lowDb = 9, .lowCrossoverHz = 200}, 9},
                           {200, {.lowDb = 9, .lowCrossoverHz = 200}, 4.5f},
                           {2000, {.lowDb = 9, .lowCrossoverHz = 200}, 0},
                           {1300, {.midDb = -6}, -6},
                           {15001, {.highDb = 6}, 6}}) {
        const int voice = StartTone(hertz, 0.2f);
        // A tone of 0.2 at half volume meters as 0.1, and a placement of 0.25 leaves 0.025 in the
        // ear. The meter thus has to show the equaliser but not the placement: with 9 dB of boost
        // it reads about 0.28 and the ear gets about 0.07.
        mixer.Settings(voice) = {
            .volume = 0.5f, .placement = {0.25f, 0.25f}, .metered = true, .effects = {.equaliser = equaliser}};
        EXPECT_NEAR(20 * std::log10(SettledPeak() / 0.025f), expectedDb, 0.2f) << hertz;
        EXPECT_NEAR(20 * std::log10(mixer.Status(voice).peak / 0.1f), expectedDb, 0.2f) << hertz;
        // The next case measures the peak of the whole mix, so this tone has to be gone by then.
        mixer.Release(voice);
    }
}

TEST_F(MixerTest, NoChangeClicks) {
    const int voice = StartTone(60, 0.3f);
    const std::vector<VoiceSettings> changes{{.volume = 0},
                                             {},
                                             {.paused = true},
                                             {},
                                             {.placement = {0, 1}},
                                             {},
                                             {.effects = {.equaliser = {{.lowDb = 9}}}},
                                             {},
                                             {.stopping = true}};
    Run(0.1);
    for (const VoiceSettings& change : changes) {
        mixer.Settings(voice) = change;
        // This is six and a quarter periods of the 60 Hz tone, so the changes do not all meet it
        // at the same point of its wave: a jump in gain hardly shows at a zero crossing but does
        // at a crest.
        Run(0.1042);
    }
    // At 48000 frames a second the plain tone steps by at most 0.0024, and by 0.0066 with the 9 dB
    // boost, so the limit leaves room for a smooth change and little more.
    EXPECT_LT(LargestStep(heard), 0.008f);
    EXPECT_TRUE(mixer.Status(voice).ended);
}

TEST_F(MixerTest, APileOfLoudSoundsIsTurnedDownAndNotClipped) {
    Run(0.01);
    // The tones start together and add up in step, to a peak of 18 if nothing held them back.
    for (int i = 0; i < 20; ++i) StartTone(100, 0.9f);
    const Frames frames = Run(0.5);
    EXPECT_LE(Peaks(frames).Peak(), 0.96f);
    // Clipped, the flanks of this wave would be twenty times as steep.
    EXPECT_LT(LargestStep(std::span(frames).subspan(1000)), 0.014f);
}

TEST_F(MixerTest, NotANumberSilencesOnlyItsOwnVoice) {
    StartTone(440, 0.5f);
    mixer.Settings(StartTone(300, 0.5f)) = {.volume = NAN, .pitch = NAN};
    // Added into the mix, the bad voice would turn the sum into NaN, which Peaks reads as 0 and
    // not as the 0.5 of the other tone.
    EXPECT_NEAR(SettledPeak(), 0.5f, 0.01f);
}

TEST_F(MixerTest, LoopsHaveNoSeamFromMemoryOrFromAStream) {
    // Both lengths hold whole periods of the 100 Hz tone, 10 and 1010, so the last sample leads
    // straight into the first and any step at the seam is the mixer's own.
    for (const double seconds : {0.1, 10.1}) {
        const int voice = *mixer.Start(Clip(Sine(100, seconds, 0.5f, 8000), 8000)->Open(true));
        // The 0.3 s past the clip's length take the short loop round four times and the long one
        // once; the last 1000 frames lie beyond the seam.
        const Frames frames = Run(seconds + 0.3);
        EXPECT_LT(LargestStep(frames), 0.008f) << seconds;
        EXPECT_NEAR(Peaks(std::span(frames).last(1000)).left, 0.5f, 0.01f) << seconds;
        mixer.Release(voice);
        Run(0.05);
    }
}

TEST_F(MixerTest, AStreamThatHasEndedPlaysTheNextLongSoundWithoutAllocating) {
    const Asset<AudioClip> loud = Clip(Sine(100, 10.1, 0.5f, 8000), 8000);
    const Asset<AudioClip> quiet = Clip(Sine(100, 10.1, 0.1f, 8000), 8000);
    // The levels change between some plays and stay the same between others, so a stream that
    // still held blocks of the clip before would be heard at the wrong level.
    const std::array<std::pair<Asset<AudioClip>, float>, 4> plays{
        {{loud, 0.5f}, {quiet, 0.1f}, {quiet, 0.1f}, {loud, 0.5f}}};
    for (size_t i = 0; i < plays.size(); ++i) {
        const auto& [clip, level] = plays[i];
        const AllocationCounter allocations;
        std::shared_ptr<SampleSource> stream = clip->Open(false);
        // The first stream may have to be made; later ones must come from those given back.
        if (i > 0) {
            EXPECT_EQ(allocations.Count(), 0u) << i;
        }
        // Moving the stream leaves the mixer as its only owner, so that the release and the short
        // run below give it back before the next one is opened.
        const int voice = *mixer.Start(std::move(stream));
        EXPECT_NEAR(Peaks(Run(0.5)).left, level, 0.01f) << "its own clip, from its start: " << i;
        mixer.Release(voice);
        Run(0.05);
    }
}

TEST_F(MixerTest, OnlyAFewStreamsAreKeptForTheNextLongSoundsAndTheRestAreFreed) {
    const Asset<AudioClip> clip = Clip(Sine(100, 10.1, 0.05f, 8000), 8000);
    const auto openAll = [&](size_t count) {
        std::vector<int> voices;
        for (size_t i = 0; i < count; ++i) voices.push_back(*mixer.Start(clip->Open(false)));
        // The streams play the same samples in step, so their levels simply add up, and a single
        // one that stayed silent would be missed by 0.05.
        EXPECT_NEAR(Peaks(Run(0.2)).left, 0.05f * float(count), 0.01f) << "every stream decodes";
        return voices;
    };
    const size_t crowd = ClipStream::IdleKept + 3;
    for (const int voice : openAll(crowd)) mixer.Release(voice);
    Run(0.05);

    std::vector<std::shared_ptr<SampleSource>> again;
    // Room is reserved before the counting starts, so that only the opening of streams can
    // allocate.
    again.reserve(crowd);
    const AllocationCounter allocations;
    for (size_t i = 0; i < ClipStream::IdleKept; ++i) again.push_back(clip->Open(false));
    EXPECT_EQ(allocations.Count(), 0u) << "the kept streams are given out again";
    again.push_back(clip->Open(false));
    EXPECT_GT(allocations.Count(), 0u) << "no more than those were kept";
}

TEST_F(MixerTest, EightLongSoundsAtOnceAreKeptForTheNextEight) {
    const Asset<AudioClip> clip = Clip(Sine(100, 10.1, 0.05f, 8000), 8000);
    std::vector<std::shared_ptr<SampleSource>> streams;
    streams.reserve(8);
    for (int round = 0; round < 2; ++round) {
        const AllocationCounter allocations;
        for (int i = 0; i < 8; ++i) streams.push_back(clip->Open(false));
        if (round > 0) {
            EXPECT_EQ(allocations.Count(), 0u) << "given out again";
        }
        // Gives all eight back at once. The vector keeps its room, so filling it again adds
        // nothing to the count.
        streams.clear();
    }
}

TEST_F(MixerTest, AsManyShortSoundsAsTheMixerCanVoiceAreKeptForTheNextPlaysWithoutTheirClips) {
    std::weak_ptr<AudioClip> played;
    {
        const Asset<AudioClip> clip = Clip(Sine(440, 0.1, 0.1f), MixRate);
        played = clip;
        std::vector<std::shared_ptr<SampleSource>> crowd;
        // The eight beyond the limit are more than is kept, and one of the crowd is also played,
        // so that a source that has been through the mixer is covered too.
        for (int i = 0; i < Mixer::MaxVoices + 8; ++i) crowd.push_back(clip->Open(false));
        const int voice = *mixer.Start(crowd.front());
        Run(0.2);
        mixer.Release(voice);
        Run(0.05);
    }
    // The clip and the crowd went with their scope and the mixer let go of its voice, so only an
    // idle source could still hold the clip.
    EXPECT_TRUE(played.expired()) << "an idle source holds no clip, nor its samples";

    const Asset<AudioClip> clip = Clip(Sine(440, 0.1, 0.1f), MixRate);
    std::vector<std::shared_ptr<SampleSource>> again;
    again.reserve(Mixer::MaxVoices + 1);
    const AllocationCounter allocations;
    for (int i = 0; i < Mixer::MaxVoices; ++i) again.push_back(clip->Open(false));
    EXPECT_EQ(allocations.Count(), 0u) << "the kept sources are given out again";
    again.push_back(clip->Open(false));
    EXPECT_GT(allocations.Count(), 0u) << "no more than those were kept";
}

TEST_F(MixerTest, AStreamKeepsItsDecodedBlocksInSixteenBitsASample) {
    const Frames sine = Sine(100, 10.1, 0.5f, 8000);
    const Asset<AudioClip> clip = Clip(sine, 8000);
    std::vector<std::shared_ptr<SampleSource>> held;  // so that the stream measured is a new one
    for (size_t i = 0; i < ClipStream::IdleKept; ++i) held.push_back(clip->Open(false));
    const auto inUse = [] {
        const struct mallinfo2 heap = mallinfo2();
        // The C library takes large blocks straight from the system and counts them apart, so both
        // figures are needed.
        return double(heap.uordblks + heap.hblkhd);
    };
    const double before = inUse();
    const std::shared_ptr<SampleSource> stream = clip->Open(false);
    // Fills the whole ring, so that memory taken only on the first decode is counted as well.
    stream->Prefetch(ClipStream::BlockFrames * ClipStream::BlockCount);
    // A frame takes 2 * 2 = 4 bytes here. As floats it would take 8, twice the ring, and break the
    // limit of one and a half.
    const double ring = ClipStream::BlockFrames * ClipStream::BlockCount * 2 * sizeof(int16_t);
    EXPECT_LT(inUse() - before, 1.5 * ring) << "bytes for the stream and its open file";

    Frames frames(4000);
    stream->Read(20000, frames);
    float error = 0;
    for (size_t i = 0; i < frames.size(); ++i) error = std::max(error, std::abs(frames[i].left - sine[20000 + i].left));
    EXPECT_LT(error, 1e-4f) << "as recorded, within a sixteen-bit step";
}

TEST_F(MixerTest, AStreamReadAFrameAtATimeDecodesWhatItIsAskedForAndTheSameSamples) {
    // Longer than a turn of the ring, so that its blocks are filled again with later frames.
    const std::filesystem::path file = folder.Path() / "long.ogg";
    SoundFile::Write(file, Sine(311, 10.5, 0.5f, 8000), 8000);
    const auto clip = std::make_shared<AudioClip>(file);
    const std::shared_ptr<SampleSource> whole = clip->Open(false);
    const std::shared_ptr<SampleSource> piecewise = clip->Open(false);
    ASSERT_TRUE(piecewise->IsStreamed());

    // As the mix without a device reads it: a frame of the game's worth at a time.
    constexpr int Step = 133;
    constexpr int Needed = Step + 4;
    constexpr int64_t Ahead = 2000;
    int64_t misses = 0;
    // The 10.5 s at 8000 a second are 84000 frames, and the loop stops before a read would pass
    // the end. Neighbouring reads overlap by four frames.
    for (int64_t first = 0; first + Needed < 84000; first += Step) {
        piecewise->Advance(first);
        piecewise->Prefetch(Needed);
        Frames frames(Needed);
        piecewise->Read(first, frames);

        whole->Advance(first);
        whole->Prefetch(ClipStream::BlockFrames * 2);
        Frames expected(Needed);
        whole->Read(first, expected);
        for (int i = 0; i < Needed; ++i) {
            // Counted rather than asserted, so that one report tells how far the two streams drift
            // apart.
            misses += frames[i].left != expected[i].left || frames[i].right != expected[i].right;
        }

        // What it was not asked for yet is silence, and never the frames that the block held on the ring's last turn.
        Frames later(64);
        piecewise->Read(first + Ahead, later);
        ASSERT_EQ(Peaks(later).Peak(), 0.0f) << "frame " << first + Ahead << " read from " << first;
    }
    EXPECT_EQ(misses, 0) << "frames that differ from those of a stream decoded a block at a time";
}

TEST_F(MixerTest, VoicesRunOutAndComeBack) {
    const Asset<AudioClip> clip = Clip(Sine(440, 0.1, 0.1f), MixRate);
    for (int i = 0; i < Mixer::MaxVoices; ++i) ASSERT_TRUE(mixer.Start(clip->Open(false)));
    EXPECT_FALSE(mixer.Start(clip->Open(false)));

    mixer.Release(7);
    // The released voice is free again only after a run.
    Run(0.02);
    EXPECT_EQ(mixer.Start(clip->Open(false)), 7);
    // By now 0.11 s have passed, more than the clip's 0.1 s, so voice 6 has ended; voice 7 started
    // 0.02 s later and has a hundredth of a second left.
    Run(0.09);
    EXPECT_TRUE(mixer.Status(6).ended);
    EXPECT_FALSE(mixer.Status(7).ended);
}

TEST_F(MixerTest, EffectsShapeACapturedVoice) {
    const auto ring = std::make_shared<CaptureRing>(MixRate);
    const auto play = [&](double hertz, double seconds, const AudioEffects& effects) {
        // The buffer is always a second long and silent after `seconds`, so a short burst is
        // followed by silence in which only an effect can sound.
        std::vector<float> samples(MixRate);
        for (size_t i = 0; i < size_t(seconds * MixRate); ++i) samples[i] = 0.1f * SineAt(double(i) / MixRate, hertz);
        ring->Write(samples);
        const int voice = *mixer.Start(ring, ring->Position());
        mixer.Settings(voice).effects = effects;
        const Frames frames = Run(0.9);
        mixer.Release(voice);
        Run(0.05);
        return frames;
    };
    const auto peakAt = [](const Frames& frames, double seconds) {
        return Peaks(std::span(frames).subspan(size_t(seconds * MixRate), 4800)).left;
    };

    EXPECT_NEAR(peakAt(play(300, 1, {.lowPass = {{2000}}}), 0.5), 0.1f, 0.005f);
    // The tone is two octaves above the cutoff. From 0.1 down to 0.007 is a fall of 23 dB.
    EXPECT_LT(peakAt(play(8001, 1, {.lowPass = {{2000}}}), 0.5), 0.007f);
    EXPECT_GT(peakAt(play(300, 1, {.distortion = 0.7f}), 0.5), 0.3f);

    const Frames room = play(500, 0.05, {.reverb = {{.decaySeconds = 1}}});
    // The burst is over after 0.05 s, so both windows hear only the tail. Falling by 60 dB in its
    // one second of decay, it loses 30 dB in the half second between them.
    EXPECT_NEAR(20 * std::log10(peakAt(room, 0.75) / peakAt(room, 0.25)), -30, 6);
}

TEST_F(MixerTest, ADeviceThreadPlaysStreamsWithoutAllocating) {
    Mixer live(Mixer::Pace::Device);
    Streamer streamer;
    const std::shared_ptr<SampleSource> stream = Clip(Sine(100, 11, 0.3f, 8000), 8000)->Open(false);
    streamer.Feed(stream);
    const int music = *live.Start(stream);
    live.Settings(music) = {.metered = true, .effects = {{{}}, 0.0f, {{}}, {{.lowDb = 3}}}};
    live.Commit();

    std::atomic<bool> done = false;
    size_t allocations = 0;
    std::jthread device([&] {
        std::array<Stereo, 512> frames;
        // Made on the device thread, around the renders alone, while the main thread goes on
        // allocating tones.
        const AllocationCounter counter;
        for (int i = 0; i < 80; ++i) live.Render(frames);
        allocations = counter.Count();
        done = true;
    });
    while (!done) {
        // Start gives nothing while all voices are taken; the loop then just commits and collects
        // until some are free.
        if (const auto voice = live.Start(std::make_shared<ToneSource>(440, 0.01f))) live.Release(*voice);
        live.Commit();
        live.Collect();
    }
    device.join();
    live.Collect();
    EXPECT_EQ(allocations, 0u);
    // Shows that the stream was really decoded and played, since silence would not allocate
    // either.
    EXPECT_GT(live.Status(music).peak, 0.2f);
}

}  // namespace
}  // namespace engine
