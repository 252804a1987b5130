#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/audio/mixer/SampleSource.h"

namespace engine {

/// The thread that decodes ahead of a sound device, so that neither the device nor the game waits for a file.
class Streamer {
public:
    Streamer();

    /// Gets the start of a source ready at once, and keeps a streamed one fed for as long as it lives.
    void Feed(const std::shared_ptr<SampleSource>& source);

private:
    void Run(std::stop_token stop);

    std::mutex _mutex;
    std::condition_variable_any _wake;
    std::vector<std::weak_ptr<SampleSource>> _streams;
    std::jthread _thread;
};

}  // namespace engine
