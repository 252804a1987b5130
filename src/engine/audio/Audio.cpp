/*
 * Hands game code's calls on to the one `AudioSystem`, which is looked up again on each call, so
 * no state is kept here. Each `Play` wraps its kind of sound in an `EventPlayback`; the system
 * gives it a slot at once but a voice only at the frame's end. Playing by id depends on the event
 * having been added to the bank before.
 */
#include "engine/audio/Audio.h"

#include "engine/assets/Assets.h"
#include "engine/audio/AudioSystem.h"

namespace engine::Audio {
namespace {

AudioSystem& Current() { return GetSystem<AudioSystem>(); }

}  // namespace

AudioEventId AddEvent(Asset<AudioEvent> event) {
    Current().Bank().Add(event);
    return event->id;
}

AudioEventId LoadEvent(std::string_view address) { return AddEvent(Assets::Load<AudioEvent>(address)); }

AudioInstance Play(AudioEventId event) {
    const Asset<AudioEvent> found = Current().Bank().Find(event);
    // Of the three overloads only this one sets `event`, whose id `Playing` compares, so plays of
    // a bare clip or ring are not listed there.
    return found ? Current().Play({.design = found->settings, .event = found}) : AudioInstance();
}

AudioInstance Play(Asset<AudioClip> clip, const AudioEventSettings& settings) {
    return clip ? Current().Play({.design = settings, .clip = std::move(clip)}) : AudioInstance();
}

AudioInstance Play(std::shared_ptr<CaptureRing> ring, int firstSample, const AudioEventSettings& settings) {
    if (!ring) return {};
    // The size is read before `ring` is moved from. The timeline counts from `first`: begun at
    // 4800, a voice at frame 9600 of a 48000 Hz source is 0.1 seconds in.
    const int first = WrapIndex(firstSample, ring->Size());
    return Current().Play({.design = settings, .source = std::move(ring), .firstFrame = first});
}

std::vector<AudioInstance> Playing(AudioEventId event) { return Current().Playing(event); }
void StopAll() { Current().StopAll(); }

bool SetGlobalParameter(std::string_view name, float value) { return Current().Bank().SetParameter(name, value); }
std::optional<float> GlobalParameterMaximum(std::string_view name) { return Current().Bank().ParameterMaximum(name); }

void SetBusVolume(std::string_view path, float volume) { Current().Bank().SetBusVolume(path, volume); }
float BusGain(std::string_view path) { return Current().Bank().BusGain(path); }

void SetListener(const SceneObject* listener) { Current().SetListener(listener); }

bool HasDevice() { return Current().HasDevice(); }
IMicrophone& GetMicrophone() { return Current().GetMicrophone(); }
void SetMicrophone(std::unique_ptr<IMicrophone> microphone) { Current().SetMicrophone(std::move(microphone)); }

void CaptureOutput() { Current().CaptureOutput(); }
std::vector<Stereo> TakeOutput() { return Current().TakeOutput(); }

}  // namespace engine::Audio
