#pragma once

#include <filesystem>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/AssetAddress.h"
#include "engine/audio/mixer/SampleSource.h"

namespace engine {

/// A WAV, Ogg or FLAC file. Loading one only finds it: it is opened when first asked about (a sound that plays it reads
/// its header as the sound loads) and decoded when first heard, so a scene may name hundreds. A short WAV then stays
/// in memory; anything else is streamed.
class AudioClip : public std::enable_shared_from_this<AudioClip> {
public:
    static Asset<AudioClip> Load(const AssetAddress& address);

    explicit AudioClip(std::filesystem::path file) : _file(std::move(file)) {}

    /// Seconds. This and `Open` throw when the file is not a sound.
    double Length();

    /// Reads the file's header now, as the sound that plays it loads, rather than in the frame that first plays it:
    /// only the header, never the samples. A file that is not a sound is left to say so when it is asked about.
    void ReadHeaderAhead() noexcept;

    /// The source for one play.
    std::shared_ptr<SampleSource> Open(bool loop);

private:
    class MemorySource;

    void ReadHeader();
    void Decode();

    std::filesystem::path _file;
    int _channels = 0;
    int _sampleRate = 0;
    int64_t _frames = 0;
    std::vector<int16_t> _samples;  ///< Interleaved. Never changed once filled, so that the mixer may read it.
};

}  // namespace engine
