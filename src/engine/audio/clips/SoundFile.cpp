#include "engine/audio/clips/SoundFile.h"

#include <sndfile.h>
#include <vorbis/vorbisfile.h>

#include "engine/audio/clips/OggVorbisHeader.h"

namespace engine {

static_assert(sizeof(Stereo) == 2 * sizeof(float), "frames are handed to the library as interleaved samples");

SoundFile::SoundFile(const std::filesystem::path& path) {
    if (OpenVorbis(path)) return;
    SF_INFO info{};
    _file = sf_open(path.c_str(), SFM_READ, &info);
    if (!_file) throw std::runtime_error(fmt::format("{}: {}", path.string(), sf_strerror(nullptr)));
    if (info.channels > 2 || info.frames <= 0) {
        sf_close(_file);
        throw std::runtime_error(fmt::format("{}: a sound needs one or two channels, and some length", path.string()));
    }
    // The library's answer when it cannot find the length, as in an Ogg file that lacks its last page.
    if (info.frames == SF_COUNT_MAX) {
        sf_close(_file);
        throw std::runtime_error(fmt::format("{}: damaged sound (it ends early)", path.string()));
    }
    _isOgg = (info.format & SF_FORMAT_TYPEMASK) == SF_FORMAT_OGG;
    _sixteenBits = (info.format & SF_FORMAT_SUBMASK) == SF_FORMAT_PCM_16;
    _channels = info.channels;
    _sampleRate = info.samplerate;
    _length = info.frames;
}

SoundFile::~SoundFile() {
    if (_vorbis) {
        ov_clear(_vorbis);
        delete _vorbis;
    }
    if (_file) sf_close(_file);
}

bool SoundFile::OpenVorbis(const std::filesystem::path& path) {
    // Only an Ogg file of a whole single stream, as its pages tell: anything else is left to the general library,
    // which says what is wrong with it as it always has.
    if (path.extension() != ".ogg") return false;
    const std::optional<OggVorbisHeader> header = OggVorbisHeader::Read(path);
    if (!header) return false;
    auto vorbis = std::make_unique<OggVorbis_File>();
    if (ov_fopen(path.c_str(), vorbis.get()) != 0) return false;
    const vorbis_info* info = ov_info(vorbis.get(), -1);
    const int64_t length = ov_pcm_total(vorbis.get(), -1);
    if (ov_streams(vorbis.get()) != 1 || !info || info->channels != header->channels || length <= 0) {
        ov_clear(vorbis.get());
        return false;
    }
    _vorbis = vorbis.release();
    _isOgg = true;
    _channels = info->channels;
    _sampleRate = int(info->rate);
    _length = length;
    return true;
}

namespace {

/// A channel's samples set side by side with the other's, as frames.
void Interleave(const float* left, const float* right, size_t count, Stereo* frames) {
    for (size_t i = 0; i < count; ++i) frames[i] = {left[i], right[i]};
}

void Interleave(const float* left, const float* right, size_t count, Frame16* frames) {
    NarrowFrames(left, right, count, frames);
}

}  // namespace

int64_t SoundFile::Read(int64_t first, std::span<Stereo> frames) {
    int64_t count = 0;
    if (first < _length && Seek(first)) {
        count = _vorbis ? ReadVorbis(frames) : ReadGeneral(frames);
        _cursor = first + count;
    }
    std::ranges::fill(frames.subspan(size_t(count)), Stereo{});
    return count;
}

int64_t SoundFile::Read(int64_t first, std::span<Frame16> frames) {
    int64_t count = 0;
    if (first < _length && Seek(first)) {
        if (_vorbis) {
            count = ReadVorbis(frames);
        } else if (_sixteenBits) {
            // Sixteen bits already: the library hands them over as they are, which is what narrowing its floats gives.
            static_assert(sizeof(Frame16) == 2 * sizeof(short));
            short* samples = reinterpret_cast<short*>(frames.data());
            count = std::max<int64_t>(sf_readf_short(_file, samples, sf_count_t(frames.size())), 0);
            for (int64_t i = count - 1; _channels == 1 && i >= 0; --i) frames[size_t(i)] = {samples[i], samples[i]};
        } else {
            // Decoded a piece at a time before it is narrowed, on the stack; written before it is read, so not zeroed.
            constexpr size_t PieceFrames = 1024;
            alignas(Stereo) std::array<std::byte, PieceFrames * sizeof(Stereo)> storage;
            const std::span<Stereo> piece(reinterpret_cast<Stereo*>(storage.data()), PieceFrames);
            while (size_t(count) < frames.size()) {
                const size_t wanted = std::min(PieceFrames, frames.size() - size_t(count));
                const int64_t got = ReadGeneral(piece.first(wanted));
                for (int64_t i = 0; i < got; ++i)
                    frames[size_t(count + i)] = {Narrow(piece[i].left), Narrow(piece[i].right)};
                count += got;
                if (size_t(got) < wanted) break;
            }
        }
        _cursor = first + count;
    }
    std::ranges::fill(frames.subspan(size_t(count)), Frame16{});
    return count;
}

template <class Frame>
int64_t SoundFile::ReadVorbis(std::span<Frame> frames) {
    size_t count = 0;
    while (count < frames.size()) {
        float** channels = nullptr;
        const long decoded =
            ov_read_float(_vorbis, &channels, int(std::min<size_t>(frames.size() - count, 4096)), nullptr);
        // A gap in the pages is reported once, and the decoding goes on after it.
        if (decoded == OV_HOLE) continue;
        if (decoded <= 0) break;
        Interleave(channels[0], channels[_channels - 1], size_t(decoded), &frames[count]);
        count += size_t(decoded);
    }
    return int64_t(count);
}

int64_t SoundFile::ReadGeneral(std::span<Stereo> frames) {
    float* samples = reinterpret_cast<float*>(frames.data());
    const sf_count_t count = sf_readf_float(_file, samples, sf_count_t(frames.size()));
    // Mono samples fill the front half; spreading them from the back overwrites none that is still needed.
    for (sf_count_t i = count - 1; _channels == 1 && i >= 0; --i) frames[i] = {samples[i], samples[i]};
    return std::max<int64_t>(count, 0);
}

bool SoundFile::Seek(int64_t frame) {
    if (frame == _cursor) return true;
    if (_vorbis) {
        // Where a failed seek has left the decoder is unknown: the next read seeks again.
        _cursor = ov_pcm_seek(_vorbis, frame) == 0 ? frame : -1;
        return _cursor == frame;
    }
    if (!_isOgg) return sf_seek(_file, frame, SEEK_SET) == frame;

    // In an Ogg file, libsndfile 1.2 lands beside the frame asked for after a short skip or near the end, which would
    // put a stem out of step. Only its rewind is exact, so we decode our way there.
    if (frame < _cursor) _cursor = sf_seek(_file, 0, SEEK_SET);
    std::array<float, 4096> skipped;
    while (_cursor >= 0 && _cursor < frame) {
        const sf_count_t count =
            sf_readf_float(_file, skipped.data(), std::min<int64_t>(frame - _cursor, skipped.size() / 2));
        if (count <= 0) break;
        _cursor += count;
    }
    return _cursor == frame;
}

void SoundFile::Write(const std::filesystem::path& path, std::span<const Stereo> frames, int sampleRate) {
    const int format = path.extension() == ".ogg" ? SF_FORMAT_OGG | SF_FORMAT_VORBIS : SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SF_INFO info{.samplerate = sampleRate, .channels = 2, .format = format};
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file) throw std::runtime_error(fmt::format("{}: {}", path.string(), sf_strerror(nullptr)));
    const sf_count_t written =
        sf_writef_float(file, reinterpret_cast<const float*>(frames.data()), sf_count_t(frames.size()));
    if (sf_close(file) != 0 || written != sf_count_t(frames.size())) {
        throw std::runtime_error(fmt::format("{}: could not be written whole", path.string()));
    }
}

}  // namespace engine
