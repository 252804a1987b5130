#pragma once

#include <string>

#include "bake/sound/synth/Samples.h"
#include "engine/audio/dsp/SixteenBits.h"

namespace bake {

/// A 16-bit WAV file: quick to start, for short sounds. One channel when both are the same.
std::string EncodeWav(std::span<const Stereo> sound);

/// An Ogg Vorbis file: small, for music and speech. One channel when both are the same.
std::string EncodeOgg(std::span<const Stereo> sound);

/// What the game's streams keep of an Ogg Vorbis file: the frames its decoder gives, each sample narrowed.
std::vector<engine::Frame16> DecodeOgg(std::string_view bytes);

/// A 16-bit FLAC file: the very samples, packed without loss. One channel when both are the same.
std::string EncodeFlac(std::span<const engine::Frame16> frames);

}  // namespace bake
