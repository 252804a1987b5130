#include "bake/sound/output/Encode.h"

#include <vorbis/vorbisenc.h>

namespace bake {
namespace {

int ChannelsOf(std::span<const Stereo> sound) {
    return std::ranges::all_of(sound, [](const Stereo& frame) { return frame.left == frame.right; }) ? 1 : 2;
}

void AppendLittleEndian(std::string& bytes, uint32_t value, int size) {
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
            channels[_info.channels - 1][i] = frames[i].right;
        }
        Encode(int(frames.size()));
    }

    std::string Finish() {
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
        TakePages(ogg_stream_flush);
    }

    void Encode(int frames) {
        vorbis_analysis_wrote(&_analysis, frames);
        while (vorbis_analysis_blockout(&_analysis, &_block) == 1) {
            ogg_packet packet;
            vorbis_analysis(&_block, &packet);
            ogg_stream_packetin(&_stream, &packet);
        }
        TakePages(ogg_stream_pageout);
    }

    void TakePages(int (*next)(ogg_stream_state*, ogg_page*)) {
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

}  // namespace

std::string EncodeWav(std::span<const Stereo> sound) {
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

}  // namespace bake
