#include "engine/audio/clips/ClipStream.h"

#include "engine/audio/clips/SourcePool.h"
#include "engine/base/Log.h"

namespace engine {

std::shared_ptr<ClipStream> ClipStream::Make(std::shared_ptr<const std::filesystem::path> path, int sampleRate,
                                             int64_t length, bool loop) {
    std::shared_ptr<ClipStream> stream = SourcePool<ClipStream, IdleKept>::Take();
    stream->Restart(std::move(path), sampleRate, length, loop);
    return stream;
}

void ClipStream::Prepare() {
    SourcePool<ClipStream, IdleKept>::Prepare(IdleKept, [](ClipStream& stream) {
        for (Block& block : stream._blocks) block.frames.resize(BlockFrames);
    });
}

void ClipStream::Restart(std::shared_ptr<const std::filesystem::path> path, int sampleRate, int64_t length, bool loop) {
    // Nobody else holds it now, and what hands it on to the mixer and the streamer makes these writes seen there.
    if (_path && *_path != *path) _file.reset();
    _path = std::move(path);
    _sampleRate = sampleRate;
    _length = length;
    _loop = loop;
    _unreadable = false;
    _oldestNeeded.store(0, std::memory_order_relaxed);
    for (Block& block : _blocks) block.number.store(-1, std::memory_order_relaxed);
}

std::optional<int64_t> ClipStream::Length() const { return _loop ? std::nullopt : std::optional(_length); }

void ClipStream::Advance(int64_t frame) { _oldestNeeded.store(std::max<int64_t>(frame, 0), std::memory_order_release); }

namespace {

constexpr float FullScale = 32768;
/// How far a block is filled at a time: a voice's block of mixing, so that a frame decodes about what it plays.
constexpr int FillStep = 256;

}  // namespace

void ClipStream::Prefetch(int frames) {
    if (!_file && !_unreadable) {
        Guarded("ClipStream", [this] { _file = std::make_unique<SoundFile>(*_path); });
        _unreadable = !_file;
    }
    if (_unreadable) return;

    // Staying within one turn of the ring, only blocks that the reader has left behind are overwritten.
    const int64_t oldest = _oldestNeeded.load(std::memory_order_acquire);
    const int64_t end = std::min(oldest + frames + 1, (oldest / BlockFrames + BlockCount) * BlockFrames);
    for (int64_t number = oldest / BlockFrames; number * BlockFrames < end; ++number) {
        Block& block = _blocks[number % BlockCount];
        if (block.number.load(std::memory_order_relaxed) != number) {
            // Emptied before it is renamed, so that a reader who finds the new number finds none of the old frames.
            block.filled.store(0, std::memory_order_relaxed);
            block.frames.resize(BlockFrames);
            block.number.store(number, std::memory_order_release);
        }
        const int filled = block.filled.load(std::memory_order_relaxed);
        const int64_t wanted = std::min<int64_t>(end - number * BlockFrames, BlockFrames);
        const int fill = int(std::min<int64_t>((wanted + FillStep - 1) / FillStep * FillStep, BlockFrames));
        if (fill <= filled) continue;
        Decode(number * BlockFrames + filled, std::span(block.frames).subspan(size_t(filled), size_t(fill - filled)));
        block.filled.store(fill, std::memory_order_release);
    }
}

void ClipStream::Decode(int64_t first, std::span<Frame> frames) {
    if (!_loop) {
        _file->Read(first, frames);
        return;
    }
    while (!frames.empty()) {
        const int64_t count = std::min(int64_t(frames.size()), _length - first % _length);
        _file->Read(first % _length, frames.first(count));
        frames = frames.subspan(count);
        first += count;
    }
}

void ClipStream::Read(int64_t first, std::span<Stereo> frames) const {
    // A block at a time: which block holds a frame, and how far it is filled, is asked once for each run of frames.
    while (!frames.empty()) {
        const int64_t number = first < 0 ? -1 : first / BlockFrames;
        const int64_t within = first < 0 ? 0 : first % BlockFrames;
        const size_t count = first < 0 ? size_t(std::min<int64_t>(-first, int64_t(frames.size())))
                                       : size_t(std::min<int64_t>(BlockFrames - within, int64_t(frames.size())));
        const std::span<Stereo> run = frames.first(count);
        size_t ready = 0;
        if (number >= 0) {
            const Block& block = _blocks[number % BlockCount];
            if (block.number.load(std::memory_order_acquire) == number) {
                ready = size_t(
                    std::clamp<int64_t>(block.filled.load(std::memory_order_acquire) - within, 0, int64_t(count)));
                WidenFrames(block.frames.data() + within, ready, run.data());
            }
        }
        std::ranges::fill(run.subspan(ready), Stereo{});
        frames = frames.subspan(count);
        first += int64_t(count);
    }
}

}  // namespace engine
