#include "engine/audio/clips/SoundFile.h"

#include <sndfile.h>

namespace engine {

static_assert(sizeof(Stereo) == 2 * sizeof(float), "frames are handed to the library as interleaved samples");

SoundFile::SoundFile(const std::filesystem::path& path) {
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
    _channels = info.channels;
    _sampleRate = info.samplerate;
    _length = info.frames;
}

SoundFile::~SoundFile() { sf_close(_file); }

int64_t SoundFile::Read(int64_t first, std::span<Stereo> frames) {
    sf_count_t count = 0;
    if (first < _length && Seek(first)) {
        float* samples = reinterpret_cast<float*>(frames.data());
        count = sf_readf_float(_file, samples, sf_count_t(frames.size()));
        _cursor = first + count;
        // Mono samples fill the front half; spreading them from the back overwrites none that is still needed.
        for (sf_count_t i = count - 1; _channels == 1 && i >= 0; --i) frames[i] = {samples[i], samples[i]};
    }
    std::ranges::fill(frames.subspan(count), Stereo{});
    return count;
}

bool SoundFile::Seek(int64_t frame) {
    if (!_isOgg) return frame == _cursor || sf_seek(_file, frame, SEEK_SET) == frame;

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
