/*
 * Turns frames of sound into WAV, Ogg Vorbis and FLAC files held in strings, and Ogg Vorbis back
 * into 16-bit frames. The encoders first test whether both channels are the same and then store
 * just one. WAV is put together byte by byte and Vorbis goes through OggEncoder, while Vorbis
 * decoding and FLAC writing hand their libraries a struct in memory with callbacks that behave
 * like a file. When a library refuses or falls short, a runtime error is thrown.
 */
#include "bake/sound/output/Encode.h"

#include <cstring>

#include <sndfile.h>
#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

namespace bake {
namespace {

int ChannelsOf(std::span<const Stereo> sound) {
    // Equality is exact, so one differing sample makes the file stereo. An empty sound counts as
    // one channel.
    return std::ranges::all_of(sound, [](const Stereo& frame) { return frame.left == frame.right; }) ? 1 : 2;
}

void AppendLittleEndian(std::string& bytes, uint32_t value, int size) {
    // The multiplication binds before the shift, so 0x1234 in two bytes becomes 34 12. Bytes above
    // the size are dropped.
    for (int i = 0; i < size; ++i) bytes += char(value >> 8 * i);
}

/// Drives libvorbis itself, because libsndfile gives each stream a random serial number and baking must repeat.
class OggEncoder {
public:
    explicit OggEncoder(int channels) {
        vorbis_info_init(&_info);
        if (vorbis_encode_init_vbr(&_info, channels, SynthRate, Quality) != 0) {
            throw std::runtime_error("the Vorbis encoder refuses its settings");
        }
        vorbis_analysis_init(&_analysis, &_info);
        vorbis_block_init(&_analysis, &_block);
        ogg_stream_init(&_stream, 1);
        WriteHeaders();
    }

    ~OggEncoder() {
        ogg_stream_clear(&_stream);
        vorbis_block_clear(&_block);
        vorbis_dsp_clear(&_analysis);
        vorbis_info_clear(&_info);
    }

    OggEncoder(const OggEncoder&) = delete;

    void Add(std::span<const Stereo> frames) {
        float** channels = vorbis_analysis_buffer(&_analysis, int(frames.size()));
        for (size_t i = 0; i < frames.size(); ++i) {
            channels[0][i] = frames[i].left;
            // With one channel this is channel 0 again, written over with an equal value.
            channels[_info.channels - 1][i] = frames[i].right;
        }
        Encode(int(frames.size()));
    }

    std::string Finish() {
        // Zero frames tell libvorbis that the sound has ended, which releases the frames that it
        // still holds back. Add must therefore not be given an empty span before the end.
        Encode(0);
        TakePages(ogg_stream_flush);
        return std::move(_bytes);
    }

private:
    static constexpr float Quality = 0.3f;

    void WriteHeaders() {
        vorbis_comment comment;
        vorbis_comment_init(&comment);
        std::array<ogg_packet, 3> headers;
        vorbis_analysis_headerout(&_analysis, &comment, &headers[0], &headers[1], &headers[2]);
        for (ogg_packet& header : headers) ogg_stream_packetin(&_stream, &header);
        vorbis_comment_clear(&comment);
        // The Vorbis format wants audio to begin on a fresh page, so the headers are flushed out
        // before any of it.
        TakePages(ogg_stream_flush);
    }

    void Encode(int frames) {
        vorbis_analysis_wrote(&_analysis, frames);
        while (vorbis_analysis_blockout(&_analysis, &_block) == 1) {
            ogg_packet packet;
            // The packet can be taken straight from the block because the variable bit rate chosen
            // in the constructor needs no bitrate management.
            vorbis_analysis(&_block, &packet);
            ogg_stream_packetin(&_stream, &packet);
        }
        TakePages(ogg_stream_pageout);
    }

    void TakePages(int (*next)(ogg_stream_state*, ogg_page*)) {
        // A page points into the stream's own memory and holds good only until the next call, so
        // it is copied at once. ogg_stream_pageout holds back a page that is still filling, and
        // ogg_stream_flush gives that out too.
        for (ogg_page page; next(&_stream, &page) != 0;) {
            _bytes.append(page.header, page.header + page.header_len).append(page.body, page.body + page.body_len);
        }
    }

    vorbis_info _info;
    vorbis_dsp_state _analysis;
    vorbis_block _block;
    ogg_stream_state _stream;
    std::string _bytes;
};

/// Bytes in memory as a file to read from, for the decoder.
struct ReadBytes {
    std::string_view bytes;
    size_t at = 0;

    static size_t Read(void* into, size_t size, size_t count, void* source) {
        ReadBytes& self = *static_cast<ReadBytes*>(source);
        // Counts whole items, as fread does: with 30 bytes left, ten items of 4 give 7 and move
        // the position on by 28. The subtraction cannot wrap, since Seek keeps the position within
        // the bytes.
        const size_t taken = std::min(size * count, self.bytes.size() - self.at) / std::max<size_t>(size, 1);
        std::memcpy(into, self.bytes.data() + self.at, taken * size);
        self.at += taken * size;
        return taken;
    }
    static int Seek(void* source, ogg_int64_t offset, int whence) {
        ReadBytes& self = *static_cast<ReadBytes*>(source);
        const int64_t from = whence == SEEK_CUR   ? int64_t(self.at)
                             : whence == SEEK_END ? int64_t(self.bytes.size())
                                                  : 0;
        if (from + offset < 0 || from + offset > int64_t(self.bytes.size())) return -1;
        self.at = size_t(from + offset);
        return 0;
    }
    static long Tell(void* source) { return long(static_cast<ReadBytes*>(source)->at); }
};

/// A file in memory that libsndfile writes, going back to finish its header.
struct WrittenBytes {
    std::string bytes;
    sf_count_t at = 0;

    static sf_count_t Length(void* file) { return sf_count_t(static_cast<WrittenBytes*>(file)->bytes.size()); }
    static sf_count_t Seek(sf_count_t offset, int whence, void* file) {
        WrittenBytes& self = *static_cast<WrittenBytes*>(file);
        const sf_count_t from = whence == SEEK_CUR ? self.at : whence == SEEK_END ? sf_count_t(self.bytes.size()) : 0;
        // The position may lie beyond the end. Write then fills the gap with zeros, and Read finds
        // nothing.
        self.at = std::max<sf_count_t>(from + offset, 0);
        return self.at;
    }
    static sf_count_t Read(void* into, sf_count_t count, void* file) {
        WrittenBytes& self = *static_cast<WrittenBytes*>(file);
        const sf_count_t taken = std::clamp<sf_count_t>(sf_count_t(self.bytes.size()) - self.at, 0, count);
        std::memcpy(into, self.bytes.data() + self.at, size_t(taken));
        self.at += taken;
        return taken;
    }
    static sf_count_t Write(const void* from, sf_count_t count, void* file) {
        WrittenBytes& self = *static_cast<WrittenBytes*>(file);
        // Grows only when the write passes the end, so that going back to the header overwrites it
        // and keeps what follows.
        if (self.bytes.size() < size_t(self.at + count)) self.bytes.resize(size_t(self.at + count));
        std::memcpy(self.bytes.data() + self.at, from, size_t(count));
        self.at += count;
        return count;
    }
    static sf_count_t Tell(void* file) { return static_cast<WrittenBytes*>(file)->at; }
};

}  // namespace

std::string EncodeWav(std::span<const Stereo> sound) {
    // The size field counts what follows it: 4 bytes of "WAVE", 8 + 16 of format and 8 that head
    // the data. A thousand mono frames give 2000 bytes of data, 2036 in this field and a file of
    // 2044.
    constexpr int HeaderAfterSize = 36;
    constexpr int FormatSize = 16;
    constexpr int IntegerSamples = 1;
    const int channels = ChannelsOf(sound);
    const int frameSize = 2 * channels;
    const uint32_t dataSize = uint32_t(sound.size()) * frameSize;

    std::string bytes = "RIFF";
    AppendLittleEndian(bytes, HeaderAfterSize + dataSize, 4);
    bytes += "WAVEfmt ";
    AppendLittleEndian(bytes, FormatSize, 4);
    AppendLittleEndian(bytes, IntegerSamples, 2);
    AppendLittleEndian(bytes, channels, 2);
    AppendLittleEndian(bytes, SynthRate, 4);
    AppendLittleEndian(bytes, SynthRate * frameSize, 4);
    AppendLittleEndian(bytes, frameSize, 2);
    AppendLittleEndian(bytes, 16, 2);
    bytes += "data";
    AppendLittleEndian(bytes, dataSize, 4);

    const auto append = [&](float sample) {
        // Clamping comes first, as a louder sample would wrap round to the other sign. A sample of
        // -1 becomes -32767, whose low two bytes are written as 01 80.
        AppendLittleEndian(bytes, uint32_t(std::lrint(std::clamp(sample, -1.0f, 1.0f) * 32767)), 2);
    };
    for (const Stereo& frame : sound) {
        append(frame.left);
        if (channels == 2) append(frame.right);
    }
    return bytes;
}

std::string EncodeOgg(std::span<const Stereo> sound) {
    constexpr size_t ChunkFrames = 4096;
    OggEncoder encoder(ChannelsOf(sound));
    for (size_t start = 0; start < sound.size(); start += ChunkFrames) {
        encoder.Add(sound.subspan(start, std::min(ChunkFrames, sound.size() - start)));
    }
    return encoder.Finish();
}

std::vector<engine::Frame16> DecodeOgg(std::string_view bytes) {
    ReadBytes source{bytes};
    OggVorbis_File file;
    const ov_callbacks callbacks{ReadBytes::Read, ReadBytes::Seek, nullptr, ReadBytes::Tell};
    if (ov_open_callbacks(&source, &file, nullptr, 0, callbacks) != 0) {
        throw std::runtime_error("the Vorbis decoder refuses what its encoder made");
    }
    const int channels = ov_info(&file, -1)->channels;
    std::vector<engine::Frame16> frames(size_t(std::max<ogg_int64_t>(ov_pcm_total(&file, -1), 0)));
    size_t done = 0;
    for (float** decoded = nullptr; done < frames.size();) {
        // The decoder may give fewer frames than asked for, so the loop goes on from what is done.
        // Zero or less means the end or an error.
        const long count = ov_read_float(&file, &decoded, int(std::min<size_t>(frames.size() - done, 4096)), nullptr);
        if (count <= 0) break;
        engine::NarrowFrames(decoded[0], decoded[channels - 1], size_t(count), &frames[done]);
        done += size_t(count);
    }
    // Freed before the check, which may throw.
    ov_clear(&file);
    if (done != frames.size()) throw std::runtime_error("the Vorbis decoder gives less than its encoder took");
    return frames;
}

std::string EncodeFlac(std::span<const engine::Frame16> frames) {
    const bool mono =
        std::ranges::all_of(frames, [](const engine::Frame16& frame) { return frame.left == frame.right; });
    const int channels = mono ? 1 : 2;
    std::vector<int16_t> samples;
    samples.reserve(frames.size() * size_t(channels));
    for (const engine::Frame16& frame : frames) {
        samples.push_back(frame.left);
        if (!mono) samples.push_back(frame.right);
    }
    WrittenBytes file;
    SF_VIRTUAL_IO io{WrittenBytes::Length, WrittenBytes::Seek, WrittenBytes::Read, WrittenBytes::Write,
                     WrittenBytes::Tell};
    SF_INFO info{.samplerate = SynthRate, .channels = channels, .format = SF_FORMAT_FLAC | SF_FORMAT_PCM_16};
    SNDFILE* flac = sf_open_virtual(&io, SFM_WRITE, &info, &file);
    if (!flac) throw std::runtime_error(fmt::format("the FLAC encoder refuses its settings: {}", sf_strerror(nullptr)));
    const sf_count_t written = sf_writef_short(flac, samples.data(), sf_count_t(frames.size()));
    // sf_close stands first so that it runs even after a short write. It also completes the file,
    // so the bytes are whole only from here on.
    if (sf_close(flac) != 0 || written != sf_count_t(frames.size())) {
        throw std::runtime_error("the FLAC encoder did not take every frame");
    }
    // A member is not moved out by itself on return; without this the file would be copied.
    return std::move(file.bytes);
}

}  // namespace bake
