/*
 * Keeps sources decoded ahead of playback: the caller's thread fills the start, then a background
 * thread tops up the streamed ones through weak pointers, dropping those nobody holds.
 */
#include "engine/audio/clips/Streamer.h"

namespace engine {
namespace {

constexpr std::chrono::milliseconds Interval(20);
constexpr int StartFrames = 8000;   ///< Lasts until the thread's first visit, even at the highest pitch.
constexpr int AheadFrames = 56000;  ///< More than a second.

}  // namespace

Streamer::Streamer() : _thread([this](std::stop_token stop) { Run(stop); }) {}

void Streamer::Feed(const std::shared_ptr<SampleSource>& source) {
    // Comes before the source is listed, so that the background thread cannot be prefetching a new
    // source at the same time.
    source->Prefetch(StartFrames);
    if (!source->IsStreamed()) return;
    const std::scoped_lock lock(_mutex);
    _streams.push_back(source);
}

void Streamer::Run(std::stop_token stop) {
    std::vector<std::weak_ptr<SampleSource>> streams;
    while (!stop.stop_requested()) {
        {
            std::unique_lock lock(_mutex);
            _wake.wait_for(lock, stop, Interval, [] { return false; });
            std::erase_if(_streams, [](const auto& stream) { return stream.expired(); });
            // Copied so that the decoding below runs without the lock and `Feed` need not wait for
            // it.
            streams = _streams;
        }
        for (const auto& stream : streams) {
            if (const auto source = stream.lock()) source->Prefetch(AheadFrames);
        }
    }
}

}  // namespace engine
