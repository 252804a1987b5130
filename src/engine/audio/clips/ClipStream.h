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
    /// Idle streams kept for the next long sounds: beside the loops that play all evening, the club's lines come and
    /// go a few at a time, and a stream's blocks are a quarter of a megabyte. Four were too few for a busy restroom,
    /// whose fifth line at once made a stream and freed it again.
    static constexpr size_t IdleKept = 8;

    /// A stream of the file at `path`, which it keeps alive. Up to `IdleKept` streams that nobody holds any more are
    /// kept, their blocks and their open file with them, and given out again: starting a long sound then allocates
    /// nothing, and one said again need not open its file again. Those let go beyond them are freed.
    static std::shared_ptr<ClipStream> Make(std::shared_ptr<const std::filesystem::path> path, int sampleRate,
                                            int64_t length, bool loop);
    /// Makes the `IdleKept` streams with their blocks before any sound asks: the club's first crowd of long sounds at
    /// once then takes no new memory in the middle of the evening.
    static void Prepare();

    int SampleRate() const override { return _sampleRate; }
    std::optional<int64_t> Length() const override;
    bool IsStreamed() const override { return true; }
    void Advance(int64_t frame) override;
    void Prefetch(int frames) override;
    void Read(int64_t first, std::span<Stereo> frames) const override;

private:
    template <class Source, size_t Kept>
    friend class SourcePool;

    ClipStream() = default;
    void Restart(std::shared_ptr<const std::filesystem::path> path, int sampleRate, int64_t length, bool loop);

    /// Sixteen bits a sample, as the sounds are recorded and as short sounds are kept: half the room of the mix's own.
    using Frame = Frame16;

    /// A block is filled a step at a time, as far as it is asked for: without a sound device the mix asks for a
    /// frame's worth at a time, and decoding a whole block at once put the work of several frames into one.
    struct Block {
        std::atomic<int64_t> number = -1;  ///< Which block of the sound it holds, or is being filled with.
        std::atomic<int> filled = 0;       ///< Its frames from the first that are in.
        std::vector<Frame> frames;
    };

    void Decode(int64_t first, std::span<Frame> frames);

    std::shared_ptr<const std::filesystem::path> _path;
    int _sampleRate = 0;
    int64_t _length = 0;
    bool _loop = false;
    std::unique_ptr<SoundFile> _file;  ///< Opened by the first prefetch: a stream that nobody hears is never decoded.
    bool _unreadable = false;
    std::atomic<int64_t> _oldestNeeded = 0;
    std::array<Block, BlockCount> _blocks;
};

}  // namespace engine
