/*
 * Checks the way of a recorded sound from its file to the frames that are mixed. Music makes a
 * test signal, WriteSound encodes it with libsndfile, and Reference decodes the file in one go, so
 * that SoundFile can be held against it sample for sample, wherever a read begins. The block
 * versions of narrowing, widening and interpolating are compared with the arithmetic for a single
 * sample in the same exact way. The random generators have fixed seeds, so a failure comes again
 * with the same numbers.
 */
#include <random>

#include <gtest/gtest.h>
#include <sndfile.h>

#include "Signals.h"
#include "engine/audio/clips/SoundFile.h"
#include "engine/audio/dsp/Interpolate.h"
#include "engine/audio/dsp/SixteenBits.h"
#include "support/TemporaryFolder.h"

namespace engine {
namespace {

using namespace test;

/// A rising chord with a little noise, so that the codec has something of every band to code.
Frames Music(double seconds, int sampleRate, bool stereo) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> noise(-0.02f, 0.02f);
    Frames frames(size_t(seconds * sampleRate));
    for (size_t i = 0; i < frames.size(); ++i) {
        const double time = double(i) / sampleRate;
        // The pitch of the first tone holds the time once more, so its phase is 220t + 40t² turns
        // and it rises by 80 Hz a second: 220 Hz at the start, 700 Hz after six seconds.
        const float chord = 0.3f * SineAt(time, 220 + 40 * time) + 0.2f * SineAt(time, 331) + noise(random);
        frames[i] = {chord, stereo ? 0.4f * SineAt(time, 523) + noise(random) : chord};
    }
    return frames;
}

/// Writes a file of one or two channels in the format given, as a recording would come.
void WriteSound(const std::filesystem::path& path, const Frames& frames, int sampleRate, int channels, int format) {
    SF_INFO info{.samplerate = sampleRate, .channels = channels, .format = format};
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    ASSERT_NE(file, nullptr);
    std::vector<float> samples;
    for (const Stereo& frame : frames) {
        samples.push_back(frame.left);
        if (channels == 2) samples.push_back(frame.right);
    }
    sf_writef_float(file, samples.data(), sf_count_t(frames.size()));
    sf_close(file);
}

/// The whole file as the general sound library decodes it, from the start to the end in one go.
Frames Reference(const std::filesystem::path& path) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    std::vector<float> samples(size_t(info.frames * info.channels));
    // The read returns how many frames it really decoded. Cutting the samples to that count keeps
    // frames that the header promised, but the decoder did not give, from passing as silence.
    samples.resize(size_t(sf_readf_float(file, samples.data(), info.frames) * info.channels));
    sf_close(file);
    Frames frames(samples.size() / size_t(info.channels));
    for (size_t i = 0; i < frames.size(); ++i) {
        // The second index is the last sample of the frame, so one line serves both layouts: frame
        // 5 takes samples 5 and 5 in mono, 10 and 11 in stereo.
        frames[i] = {samples[i * info.channels], samples[(i + 1) * info.channels - 1]};
    }
    return frames;
}

bool Same(const Stereo& a, const Stereo& b) { return a.left == b.left && a.right == b.right; }
bool Same(const Frame16& a, const Frame16& b) { return a.left == b.left && a.right == b.right; }

TEST(Decoding, ASoundDecodesToTheVerySamplesOfAWholeDecodeWhereverItIsReadFrom) {
    const TemporaryFolder folder;
    const std::array<std::tuple<std::string_view, int, int>, 5> sounds{{
        {".ogg", 1, SF_FORMAT_OGG | SF_FORMAT_VORBIS},
        {".ogg", 2, SF_FORMAT_OGG | SF_FORMAT_VORBIS},
        {".flac", 1, SF_FORMAT_FLAC | SF_FORMAT_PCM_16},
        {".wav", 2, SF_FORMAT_WAV | SF_FORMAT_PCM_16},
        {".wav", 1, SF_FORMAT_WAV | SF_FORMAT_FLOAT},
    }};
    for (const auto& [extension, channels, format] : sounds) {
        const std::filesystem::path path = folder.Path() / fmt::format("music{}{}", channels, extension);
        SCOPED_TRACE(path.filename().string());
        WriteSound(path, Music(6.3, 44100, channels == 2), 44100, channels, format);
        const Frames whole = Reference(path);
        ASSERT_GT(whole.size(), 270000u);

        SoundFile file(path);
        EXPECT_EQ(file.Channels(), channels);
        EXPECT_EQ(file.Length(), int64_t(whole.size()));

        // Straight through in uneven pieces, in sixteen bits; then in floats from places all over, back and forth.
        Frame16 piece[777];
        // With 277830 frames the last piece starts at 277389 and gets 441 of them. The other 336
        // are compared too and must be silent; as the buffer is used again for the next piece,
        // frames left over from the one before would show.
        for (int64_t first = 0; first < file.Length(); first += 777) {
            const int64_t count = file.Read(first, std::span(piece));
            ASSERT_EQ(count, std::min<int64_t>(777, file.Length() - first));
            for (int64_t i = 0; i < 777; ++i) {
                const Stereo wanted = first + i < file.Length() ? whole[size_t(first + i)] : Stereo{};
                ASSERT_TRUE(Same(piece[i], {Narrow(wanted.left), Narrow(wanted.right)})) << first + i;
            }
        }
        std::mt19937 random(3);
        // A place may lie up to 100 frames past the end, where the whole read has to come back as
        // silence.
        std::uniform_int_distribution<int64_t> place(0, file.Length() + 100);
        Stereo floats[301];
        for (int read = 0; read < 40; ++read) {
            const int64_t first = place(random);
            file.Read(first, std::span(floats));
            for (int64_t i = 0; i < 301; ++i) {
                const Stereo wanted = first + i < file.Length() ? whole[size_t(first + i)] : Stereo{};
                ASSERT_TRUE(Same(floats[i], wanted)) << "read " << read << " from " << first << ", frame " << i;
            }
        }
    }
}

TEST(Decoding, FramesNarrowAndWidenAsEachSampleAlone) {
    const std::vector<float> edges = {
        0.0f,  -0.0f, 1.0f,   -1.0f, 0.99998f, 32767 / 32768.0f, -32768 / 32768.0f, 1.5f,
        -1.5f, 1e30f, -1e30f, 1e-9f, -1e-9f,   0.5f / 32768,     -0.5f / 32768,     0.37f};
    std::mt19937 random(11);
    std::uniform_real_distribution<float> sample(-1.1f, 1.1f);
    // The right ear takes the edges in reverse, so that the two ears of a frame differ and a swap
    // of them would show.
    std::vector<float> left = edges, right(edges.rbegin(), edges.rend());
    for (int i = 0; i < 100; ++i) {
        left.push_back(sample(random));
        right.push_back(sample(random));
    }
    // Every count up to a few past the width of a step, from every start, so that each leftover is taken alone.
    for (size_t start = 0; start < 8; ++start) {
        // Up to 12 the count grows by one, then by 37: from the first start the long ones are 49
        // and 86 of the 116 samples.
        for (size_t count = 0; start + count <= left.size(); count += count < 12 ? 1 : 37) {
            std::vector<Frame16> narrowed(count);
            NarrowFrames(&left[start], &right[start], count, narrowed.data());
            std::vector<Stereo> widened(count);
            WidenFrames(narrowed.data(), count, widened.data());
            for (size_t i = 0; i < count; ++i) {
                const Frame16 wanted{Narrow(left[start + i]), Narrow(right[start + i])};
                ASSERT_TRUE(Same(narrowed[i], wanted)) << left[start + i] << " " << right[start + i];
                ASSERT_TRUE(Same(widened[i], {wanted.left / 32768.0f, wanted.right / 32768.0f}));
            }
        }
    }
    // Full scale upwards would be 32768, one more than sixteen bits hold, so it is cut to 32767,
    // while the bottom fits.
    EXPECT_EQ(Narrow(1.0f), 32767);
    EXPECT_EQ(Narrow(-1.0f), -32768);
    EXPECT_EQ(Narrow(-0.9f / 32768), 0) << "cut towards zero";
}

TEST(Decoding, EachFrameBetweenSamplesLiesOnTheCurveThroughItsFourNeighbours) {
    std::mt19937 random(5);
    std::uniform_real_distribution<float> sample(-1, 1);
    // The furthest frame lies at 2.999 + 8 * 255 = 2042.999 and reads up to sample 2044, and no
    // offset is below 1, so the neighbours on both sides stay inside the source.
    Frames source(2200);
    for (Stereo& frame : source) frame = {sample(random), sample(random)};
    for (const double offset : {1.0, 1.25, 2.999}) {
        for (const double step : {0.91875, 1.0, 1.5 * 44100 / 48000.0, 0.37, 8.0}) {
            for (const size_t size : {0, 1, 2, 7, 256}) {
                Frames block(size);
                InterpolateFrames(source.data(), offset, step, block);
                for (size_t i = 0; i < size; ++i) {
                    // The position is multiplied out from the index and not added up step by step:
                    // a running sum would gather rounding errors, and the comparison below allows
                    // none.
                    const double position = offset + step * double(i);
                    const size_t whole = size_t(position);
                    const Stereo wanted = InterpolateSamples(source[whole - 1], source[whole], source[whole + 1],
                                                             source[whole + 2], float(position - double(whole)));
                    ASSERT_TRUE(Same(block[i], wanted)) << offset << " " << step << " " << size << " " << i;
                }
            }
        }
    }
}

}  // namespace
}  // namespace engine
