#pragma once

#include <string>

#include "bake/sound/synth/Samples.h"

namespace bake {

/// A 16-bit WAV file: quick to start, for short sounds. One channel when both are the same.
std::string EncodeWav(std::span<const Stereo> sound);

/// An Ogg Vorbis file: small, for music and speech. One channel when both are the same.
std::string EncodeOgg(std::span<const Stereo> sound);

}  // namespace bake
