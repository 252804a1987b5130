#pragma once

#include <span>

#include "engine/audio/dsp/Stereo.h"

namespace engine {

/// Fills `block` with the smooth curve through `frames` at `offset`, `offset + step`, and so on, as
/// `InterpolateSamples` gives each of them: the frame before each position and two after it must be there, so an
/// offset is at least 1.
void InterpolateFrames(const Stereo* frames, double offset, double step, std::span<Stereo> block);

}  // namespace engine
