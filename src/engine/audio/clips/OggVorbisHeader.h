#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace engine {

/// What the first and last pages of an Ogg Vorbis file say about it. Reading them is a small part of opening the file
/// for decoding, which unpacks all of the codec's tables: enough to know a clip's length before it is heard.
struct OggVorbisHeader {
    int channels = 0;
    int sampleRate = 0;
    int64_t frames = 0;

    /// Nothing when the file is not a single Vorbis stream of one or two channels with a length, or is cut short;
    /// the decoder is then the one to say what is wrong with it.
    static std::optional<OggVorbisHeader> Read(const std::filesystem::path& file);
};

}  // namespace engine
