/*
 * Bakes sound, music and voice recipes and judges the results by listening in numbers: the
 * strength of a frequency, the peak in a stretch of time, or equality sample by sample. The
 * fixture's Bake calls the baker directly, writes its outputs and registers the folder, after
 * which Event loads them as assets and Decode reads the audio files. Song tests also call the
 * sequencer on the same tune, to compare the samples in memory with the files.
 */
#include <complex>

#include <gtest/gtest.h>

#include "BakeFolder.h"
#include "bake/sound/output/Encode.h"
#include "bake/sound/song/Sequencer.h"
#include "engine/assets/Schema.h"
#include "engine/audio/clips/OggVorbisHeader.h"
#include "engine/audio/clips/SoundFile.h"
#include "engine/audio/events/AudioEvent.h"

namespace bake {
namespace {

using engine::Data;

/// The amplitude of one frequency in the left channel.
float Strength(std::span<const Stereo> sound, double hertz) {
    // This is one term of a Fourier transform, at any frequency and not just a whole number of
    // cycles. A sine of amplitude a sums to about a * N / 2, so doubling and dividing by N returns
    // a. The sound must not be empty.
    std::complex<double> sum;
    for (size_t i = 0; i < sound.size(); ++i) {
        sum += std::polar(1.0, 2 * std::numbers::pi * hertz * double(i) / SynthRate) * double(sound[i].left);
    }
    return float(2 * std::abs(sum) / double(sound.size()));
}

// Times are in seconds. The stretch must lie within the sound, as subspan does not check, and the
// result points into the samples, which must outlive it.
std::span<const Stereo> Between(const Samples& sound, double from, double to) {
    return std::span(sound).subspan(FramesIn(from), FramesIn(to - from));
}

class SoundBakerTest : public testing::Test {
protected:
    // The registered roots are shared by the whole process. They are dropped here, before the
    // folder is destroyed, so that the next test does not look for assets in a folder that is
    // gone.
    ~SoundBakerTest() override { engine::Assets::Reset(); }

    /// Bakes one recipe and puts the result where the game would look for it.
    std::map<std::string, std::string> Bake(const std::string& path, std::string_view recipe) {
        folder.Put(path, recipe);
        BakeContext context(folder.settings.content, path);
        // The first part of the path selects the baker, and the result of the search is used
        // unchecked, so the path must start with the folder of a registered baker.
        std::ranges::find(RegisteredBakers(), path.substr(0, path.find('/')), &Baker::folder)->bake(context);
        for (const auto& [name, bytes] : context.Outputs()) ReplaceFile(folder.settings.out / name, bytes);
        engine::Assets::AddRoot(folder.settings.out);
        return context.Outputs();
    }

    Samples Decode(const std::string& path) const {
        engine::SoundFile file(folder.settings.out / path);
        Samples sound(file.Length());
        file.Read(0, sound);
        return sound;
    }

    static engine::Asset<engine::AudioEvent> Event(std::string_view address) {
        return engine::Assets::Load<engine::AudioEvent>(address);
    }

    test::BakeFolder folder;
};

// Sixteen steps of an eighth of a second make a bar of 2 s, so each section lasts 4 s and the song
// 8 s. The line plays on steps 2 and 10 of a bar. The fill is eight steps long and ends with its
// section, so it starts at 7 s. The drum is silent in the second half.
constexpr std::string_view Tune = R"({
    "tempo": 120, "chords": "Am F", "duckUnder": "drum",
    "instruments": {"tone": {"layers": [{"sustain": 1, "release": 0.01}]}, "drum": {"layers": [{"pitch": 60, "decay": 0.1}]}},
    "parts": {"drum": {"stem": "drums"}, "bass": {"instrument": "tone", "stem": "rest", "lowest": "C3", "echo": 0.01}},
    "patterns": {"line": "..1- .... ..3- ...."},
    "sections": {"a": {"bars": 2, "play": {"drum": "x...", "bass": "line"}},
                 "b": {"like": "a", "play": {"drum": null}, "fill": {"bass": "C5-------"}}},
    "arrangement": ["a", "b"]})";

TEST_F(SoundBakerTest, ARecipeBecomesEventsWithVariants) {
    Bake("sounds/test.json", R"({"defaults": {"maxDistance": 7}, "sounds": {
        "ping": {"variants": 3, "vary": 12, "pitchRandom": 0.1, "layers": [{"pitch": 1000, "decay": 0.5}]},
        "pong": {"like": "ping", "variants": 1, "transpose": -12, "volume": 0.5}}})");
    EXPECT_EQ(Event("sounds/test#ping")->clips.size(), 3u);
    const engine::AudioEventSettings& pong = Event("sounds/test#pong")->settings;
    // One value from each source: the file's defaults, the sound it is like, the recipe itself and
    // the built-in default.
    EXPECT_EQ(std::tuple(pong.maxDistance, pong.pitchRandom, pong.volume, pong.bus),
              std::tuple(7.0f, 0.1f, 0.5f, "bus:/effects"));

    // A vary of 12 spreads the three variants from an octave down to an octave up. A single
    // variant is not shifted, so pong at 500 Hz shows only its transpose.
    for (const auto& [clip, hertz] : {std::pair("ping-1", 500), {"ping-2", 1000}, {"ping-3", 2000}, {"pong-1", 500}}) {
        const Samples sound = Decode(fmt::format("sounds/test/{}.wav", clip));
        EXPECT_GT(Strength(sound, hertz), 20 * Strength(sound, hertz * 1.2)) << clip;
        // Clips are levelled to the same loudness. The volume of 0.5 stays a setting of the event
        // and is not baked into the samples as well.
        EXPECT_NEAR(Loudness(sound, 0.1f), 0.25f, 0.01f) << clip;
        // Ending on exact silence avoids a click.
        EXPECT_EQ(sound.back().Peak(), 0) << clip;
    }
}

TEST_F(SoundBakerTest, LoopsJoinWithoutAStep) {
    // Neither layer fits the loop: 50.7 Hz makes 25.35 cycles in half a second, and the other
    // layer starts 0.05 s before the end and rings on, as does the reverb. All of that has to be
    // carried over the join.
    Bake("sounds/test.json", R"({"sounds": {"hum": {"loop": true, "length": 0.5, "reverb": [1, 0.3], "layers": [
        {"pitch": 50.7, "sustain": 1}, {"pitch": 80, "at": 0.45, "attack": 0.02, "decay": 0.6}]}}})");
    const Samples loop = Decode("sounds/test/hum-1.wav");
    ASSERT_EQ(loop.size(), FramesIn(0.5));
    // The index wraps, so the step from the last sample to the first is held to the same limit as
    // the others.
    for (size_t i = 0; i < loop.size(); ++i) ASSERT_LT((loop[(i + 1) % loop.size()] - loop[i]).Peak(), 0.01f) << i;
}

TEST_F(SoundBakerTest, ASongPlaysItsNotesOnTimeAndItsStemsAddUp) {
    const Mixdown song = PlaySong(Song::Read(Data::Parse(Tune), Data::Object()));
    const Samples& bass = song.stems.at("rest");
    // A step is an eighth of a second: the root and fifth of A minor, the root of F, and the fill.
    for (const auto& [start, hertz] : {std::pair(0.25, 220.0), {1.25, 329.63}, {2.25, 174.61}, {7.0, 523.25}}) {
        // For a pure tone the strength of its frequency equals the peak, so 0.9 of it leaves
        // little room for any other note.
        EXPECT_GT(Strength(Between(bass, start, start + 0.2), hertz), 0.9f * Peak(Between(bass, start, start + 0.2)))
            << start;
        // Silence just before a note proves that it does not start early. The small allowance
        // leaves room for the echo.
        EXPECT_LT(Peak(Between(bass, start - 0.1, start)), 0.02f) << start;
    }
    EXPECT_GT(Peak(Between(song.stems.at("drums"), 3.5, 3.6)), 0.1f);
    EXPECT_LT(Peak(Between(song.stems.at("drums"), 4, 8)), 1e-4f);
    EXPECT_LT(Peak(song.mix), 0.9f);
    for (size_t i = 0; i < song.mix.size(); ++i) {
        // Played together, the stems must give the mix, so no processing may be applied to the mix
        // alone.
        ASSERT_LT((bass[i] + song.stems.at("drums")[i] - song.mix[i]).Peak(), 1e-5f) << i;
    }

    Bake("music/tune.json", Tune);
    EXPECT_EQ(Decode("music/tune/drums_stem.flac").size(), song.mix.size());
    EXPECT_EQ(Event("music/tune")->clips[0]->Length(), Event("music/tune#rest")->clips[0]->Length());
}

TEST_F(SoundBakerTest, AnOggFilesPagesGiveItsLengthAsTheDecoderDoes) {
    Bake("music/tune.json", Tune);
    Bake("voices/test.json", R"({"lines": {"short": "Bar", "long": "Bar. Bar, bar bar."}})");
    for (const std::string name : {"music/tune/mix.ogg", "voices/test/short.ogg", "voices/test/long.ogg"}) {
        const std::filesystem::path path = folder.settings.out / name;
        const auto header = engine::OggVorbisHeader::Read(path);
        ASSERT_TRUE(header) << name;
        const engine::SoundFile file(path);
        EXPECT_EQ(header->frames, file.Length()) << name;
        EXPECT_EQ(header->channels, file.Channels()) << name;
        EXPECT_EQ(header->sampleRate, file.SampleRate()) << name;

        // Cut short, the file no longer ends with its last page, and is left to the decoder.
        const std::string whole = *engine::Files::Read(path);
        // Losing a single byte is enough to make the last page incomplete, and the length is taken
        // from that page.
        ReplaceFile(folder.settings.out / "cut.ogg", whole.substr(0, whole.size() - 1));
        EXPECT_FALSE(engine::OggVorbisHeader::Read(folder.settings.out / "cut.ogg")) << name;
    }
    // A page's opening mark with no page behind it, and then a missing file, must both give an
    // empty result, not an exception.
    ReplaceFile(folder.settings.out / "torn.ogg", "OggS");
    EXPECT_FALSE(engine::OggVorbisHeader::Read(folder.settings.out / "torn.ogg"));
    EXPECT_FALSE(engine::OggVorbisHeader::Read(folder.settings.out / "missing.ogg"));
}

TEST_F(SoundBakerTest, AStemThatDecodesTheSameInBothEarsIsKeptAsTheVerySamplesDecoded) {
    const Mixdown song = PlaySong(Song::Read(Data::Parse(Tune), Data::Object()));
    const std::map<std::string, std::string> outputs = Bake("music/tune.json", Tune);
    // The drum plays in the middle; the bass's echo goes from side to side.
    EXPECT_FALSE(outputs.contains("music/tune/drums_stem.ogg"));
    EXPECT_TRUE(outputs.contains("music/tune/rest_stem.ogg"));
    EXPECT_FALSE(outputs.contains("music/tune/rest_stem.flac"));
    // Encoding and decoding the same stem again gives the expected samples. This relies on the
    // sequencer and the encoder repeating exactly.
    const std::vector<engine::Frame16> decoded = DecodeOgg(EncodeOgg(song.stems.at("drums")));
    // Silence would also be equal in both ears, so the stem must contain something.
    ASSERT_GT(Peak(song.stems.at("drums")), 0.1f);
    engine::SoundFile kept(folder.settings.out / "music/tune/drums_stem.flac");
    EXPECT_EQ(kept.Channels(), 1);
    ASSERT_EQ(kept.Length(), int64_t(decoded.size()));
    std::vector<engine::Frame16> read(decoded.size());
    kept.Read(0, std::span(read));
    for (size_t i = 0; i < read.size(); ++i) {
        // FLAC is lossless, so the samples must match exactly, and the single channel must be read
        // into both ears.
        ASSERT_EQ(std::pair(read[i].left, read[i].right), std::pair(decoded[i].left, decoded[i].right)) << i;
    }
    // Stems in different formats still have to be equally long to stay in step.
    EXPECT_EQ(Event("music/tune#drums")->clips[0]->Length(), Event("music/tune#rest")->clips[0]->Length());
}

TEST_F(SoundBakerTest, ABakedSongCanBeJoinedAtAnySample) {
    Bake("music/tune.json", Tune);
    const Samples whole = Decode("music/tune/mix.ogg");
    engine::SoundFile file(folder.settings.out / "music/tune/mix.ogg");
    // The positions jump forwards and backwards, and include the start, so that no read can rely
    // on where the last one stopped. The largest needs a song of at least 318000 frames.
    for (const size_t first : {100001, 22050, 310000, 0, 12288, 200000}) {
        Samples part(8000);
        file.Read(int64_t(first), part);
        for (size_t i = 0; i < part.size(); ++i)
            ASSERT_LT((part[i] - whole[first + i]).Peak(), 1e-5f) << first << "+" << i;
    }
}

TEST_F(SoundBakerTest, TheJawMovesWithTheWordsAndRestsBetweenThem) {
    Bake("voices/test.json", R"({"lines": {"short": "Bar", "long": {"say": "Bar. Bar.", "speaker": {"speed": 0.7}}}})");
    const auto line = Event("voices/test#long");
    const Samples speech = Decode("voices/test/long.ogg");
    EXPECT_EQ(line->text, "Bar. Bar.");
    EXPECT_GT(line->clips[0]->Length(), 2 * Event("voices/test#short")->clips[0]->Length());
    EXPECT_NEAR(line->jaw.EndTime(), line->clips[0]->Length(), 0.01);

    int openings = 0;
    // The margin of 0.05 s at both ends keeps the 0.04 s window around each moment within the
    // speech.
    for (float time = 0.05f, before = 0; time < line->jaw.EndTime() - 0.05f; time += 0.01f) {
        const float open = line->jaw.Evaluate(time);
        // Counts only the moments when the jaw rises past half open, so a jaw held open counts
        // once.
        openings += open > 0.5f && before <= 0.5f;
        before = open;
        if (Peak(Between(speech, time - 0.04, time + 0.04)) < 0.03f) {
            EXPECT_LT(open, 0.15f) << time;
        }
    }
    EXPECT_EQ(openings, 2);
    EXPECT_EQ(line->jaw.Evaluate(line->jaw.EndTime()), 0);
}

TEST_F(SoundBakerTest, BakingRepeatsByteForByte) {
    const std::vector<std::pair<std::string, std::string_view>> recipes{
        {"sounds/a.json", R"({"sounds": {"hiss": {"layers": [{"wave": "Noise", "repeat": 3, "scatter": 0.2}]}}})"},
        {"voices/a.json", R"({"lines": {"hiss": "Shush, please."}})"},
        {"music/a.json", Tune}};
    // Noise and scatter draw random numbers, so this holds only if those repeat from run to run.
    // The comparison covers file names as well as bytes.
    for (const auto& [path, recipe] : recipes) EXPECT_TRUE(Bake(path, recipe) == Bake(path, recipe)) << path;
}

TEST_F(SoundBakerTest, ABadRecipeNamesFileAndField) {
    // Lays a change over the working tune, so that the changed field is the only thing wrong with
    // it.
    const auto tune = [](std::string_view change) {
        return Data::Merge(Data::Parse(Tune), Data::Parse(change)).ToString();
    };
    // Some faults show only in the whole: a sound whose layers have no gain is reported at the
    // sound, not at the layer.
    const std::vector<std::array<std::string, 3>> cases{
        {"sounds/a.json", R"({"sounds": {"x": {"layers": [{"wave": "Sin"}]}}})", "sounds.x.layers[0].wave"},
        {"sounds/a.json", R"({"sounds": {"x": {"volum": 1, "layers": [{}]}}})", "sounds.x.volum"},
        {"sounds/a.json", R"({"sounds": {"x": {"volume": "loud", "layers": [{}]}}})", "sounds.x.volume"},
        {"sounds/a.json", R"({"sounds": {"x": {"like": "x"}}})", "sounds.x.like"},
        {"sounds/a.json", R"({"sounds": {"x": {"layers": [{"gain": 0}]}}})", "sounds.x"},
        {"voices/a.json", R"({"lines": {"x": ""}})", "lines.x"},
        {"music/a.json", tune(R"({"patterns": {"line": "1.1"}})"), "patterns.line"},
        {"music/a.json", tune(R"({"chords": "Am Hm"})"), "chords"},
        {"music/a.json", tune(R"({"sections": {"a": {"play": {"tuba": "x"}}}})"), "sections.a.play.tuba"}};
    for (const auto& [path, recipe, field] : cases) {
        try {
            Bake(path, recipe);
            // Reached only if no error was thrown. Exceptions of other types are not caught below
            // and fail the test.
            ADD_FAILURE() << recipe;
        } catch (const engine::ContentError& error) {
            const std::string message = error.what();
            EXPECT_TRUE(message.find(path) != message.npos && message.find(field) != message.npos) << message;
        }
    }
}

}  // namespace
}  // namespace bake
