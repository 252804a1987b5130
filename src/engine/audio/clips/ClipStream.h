#pragma once

#include <array>
#include <atomic>
#include <memory>
#include <vector>

#include "engine/audio/clips/SoundFile.h"
#include "engine/audio/mixer/SampleSource.h"

namespace engine {

/// Plays a long file through a small ring of decoded blocks. One thread may prefetch while another reads.
class ClipStream final : public SampleSource {
public:
    static constexpr int BlockFrames = 4096;
    static constexpr int BlockCount = 16;

    ClipStream(std::filesystem::path path, int sampleRate, int64_t length, bool loop);

    int SampleRate() const override { return _sampleRate; }
    std::optional<int64_t> Length() const override;
    bool IsStreamed() const override { return true; }
    void Advance(int64_t frame) override;
    void Prefetch(int frames) override;
    void Read(int64_t first, std::span<Stereo> frames) const override;

private:
    struct Block {
        std::atomic<int64_t> number = -1;  ///< Which block of the sound it holds; set once the frames are in.
        std::vector<Stereo> frames;
    };

    void Decode(int64_t first, std::span<Stereo> frames);

    const std::filesystem::path _path;
    const int _sampleRate;
    const int64_t _length;
    const bool _loop;
    std::unique_ptr<SoundFile> _file;  ///< Opened by the first prefetch: a stream that nobody hears is never decoded.
    bool _unreadable = false;
    std::atomic<int64_t> _oldestNeeded = 0;
    std::array<Block, BlockCount> _blocks;
};

}  // namespace engine
