#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "engine/audio/dsp/Stereo.h"

namespace engine {

/// What one voice plays. Frame numbers only grow: a looping source goes on counting through its repeats.
class SampleSource {
public:
    virtual ~SampleSource() = default;

    virtual int SampleRate() const = 0;
    /// Frames until it ends; none when it never does.
    virtual std::optional<int64_t> Length() const = 0;

    /// Whether `Prefetch` must go on being called as it plays, and not just before it starts.
    virtual bool IsStreamed() const { return false; }
    /// Tells it that no frame before this one will be read again. Called by the thread that mixes.
    virtual void Advance(int64_t /*frame*/) {}
    /// Gets the next `frames` frames ready. It may wait for a file, so a sound device's thread never calls it.
    virtual void Prefetch(int /*frames*/) {}

    /// Copies frames from `first` on, with silence for those it does not have. It neither waits nor allocates.
    virtual void Read(int64_t first, std::span<Stereo> frames) const = 0;
};

}  // namespace engine
