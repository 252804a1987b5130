#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

#include "engine/audio/dsp/SixteenBits.h"

struct sf_private_tag;
struct OggVorbis_File;

namespace engine {

/// An open WAV or Ogg file of one or two channels.
class SoundFile {
public:
    /// Throws `std::runtime_error` when the file is not such a sound, or is cut short so that its length is unknown.
    explicit SoundFile(const std::filesystem::path& path);
    ~SoundFile();
    SoundFile(const SoundFile&) = delete;
    SoundFile& operator=(const SoundFile&) = delete;

    int Channels() const { return _channels; }
    int SampleRate() const { return _sampleRate; }
    int64_t Length() const { return _length; }

    /// Decodes from frame `first` on, with silence past the end. Carrying on where the last read stopped is cheapest.
    /// Returns how many frames came from the file: fewer before the end say that it is damaged.
    int64_t Read(int64_t first, std::span<Stereo> frames);
    /// The same, each sample narrowed to sixteen bits as `Narrow` does it.
    int64_t Read(int64_t first, std::span<Frame16> frames);

    /// Writes a 16-bit stereo WAV file, or a stereo Ogg Vorbis one when the path ends in ".ogg".
    static void Write(const std::filesystem::path& path, std::span<const Stereo> frames, int sampleRate);

private:
    bool OpenVorbis(const std::filesystem::path& path);
    template <class Frame>
    int64_t ReadVorbis(std::span<Frame> frames);
    int64_t ReadGeneral(std::span<Stereo> frames);
    bool Seek(int64_t frame);

    sf_private_tag* _file = nullptr;
    /// An Ogg Vorbis file is decoded by the codec's own file layer: it seeks to the very frame, and its samples come
    /// a channel at a time, to be narrowed as they are set side by side.
    OggVorbis_File* _vorbis = nullptr;
    bool _isOgg = false;
    bool _sixteenBits = false;  ///< Samples of sixteen bits, as WAV and FLAC files are written.
    int _channels = 0;
    int _sampleRate = 0;
    int64_t _length = 0;
    int64_t _cursor = 0;
};

}  // namespace engine
