#pragma once

#include <optional>
#include <vector>

#include "engine/audio/AudioInstance.h"
#include "engine/audio/device/Microphone.h"
#include "engine/audio/events/AudioEvent.h"

/// Plays sounds. Main thread only.
namespace engine::Audio {

inline constexpr std::string_view MasterBus = "bus:/";

/// Puts an event into the bank, so that it can be played by its id and its parameter can be set.
AudioEventId AddEvent(Asset<AudioEvent> event);
AudioEventId LoadEvent(std::string_view address);

/// The sound starts at the end of the frame, on the same sample as all others of that frame, so set it up through the
/// result. That is not playing when the bank has no such event, or every voice is busy.
AudioInstance Play(AudioEventId event);
AudioInstance Play(Asset<AudioClip> clip, const AudioEventSettings& settings);
/// Plays a microphone's ring round and round, from this index.
AudioInstance Play(std::shared_ptr<CaptureRing> ring, int firstSample, const AudioEventSettings& settings);

/// The plays of an event that have neither ended nor been stopped, oldest first.
std::vector<AudioInstance> Playing(AudioEventId event);
void StopAll();

/// False when no event in the bank uses a parameter of this name.
bool SetGlobalParameter(std::string_view name, float value);
/// The index of the last clip that it can pick; none when no event uses it.
std::optional<float> GlobalParameterMaximum(std::string_view name);

/// A linear gain for the bus, such as "bus:/music", and for all below it.
void SetBusVolume(std::string_view path, float volume);
/// The bus's volume times those of all above it.
float BusGain(std::string_view path);

/// The object whose ears the player has. Without one they stay where they last were, at first at the origin.
void SetListener(const SceneObject* listener);

bool HasDevice();
IMicrophone& GetMicrophone();
void SetMicrophone(std::unique_ptr<IMicrophone> microphone);

/// For tools and tests, which have no device: mixes what would be heard from now on, for `TakeOutput`.
void CaptureOutput();
/// The frames, at `MixRate`, since the last call.
std::vector<Stereo> TakeOutput();

}  // namespace engine::Audio
