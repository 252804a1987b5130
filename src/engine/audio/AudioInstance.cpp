/*
 * Turns a slot and serial into the live playback anew for each call, then reads or changes what is
 * wanted of it. The system passes those wishes to the mixer when it ends the frame. Pointers from
 * `State` are not kept, since playbacks are stored in a vector that can grow and slots are used
 * again.
 */
#include "engine/audio/AudioInstance.h"

#include "engine/audio/AudioSystem.h"

namespace engine {

// Without an audio system a handle acts as if its play had ended. The serial tells apart plays
// that shared a slot: a handle to slot 2, serial 5 finds nothing once serial 9 plays there. A
// default handle's serial 0 is refused.
EventPlayback* AudioInstance::State() const {
    AudioSystem* system = FindSystem<AudioSystem>();
    return system ? system->Find(_slot, _serial) : nullptr;
}

void AudioInstance::Stop() const {
    if (const EventPlayback* state = State()) Stop(state->design.fadeOut);
}

void AudioInstance::Stop(float fadeSeconds) const {
    // A playback that is already stopping is not found, so a second call leaves the first fade as
    // it was.
    if (EventPlayback* state = State()) state->Stop(fadeSeconds);
}

bool AudioInstance::IsPaused() const {
    const EventPlayback* state = State();
    return state && state->wanted.paused;
}

void AudioInstance::SetPaused(bool paused) const {
    if (EventPlayback* state = State()) state->wanted.paused = paused;
}

float AudioInstance::Volume() const {
    const EventPlayback* state = State();
    return state ? state->wanted.volume : 0;
}

void AudioInstance::SetVolume(float volume) const {
    if (EventPlayback* state = State()) state->wanted.volume = volume;
}

float AudioInstance::Pitch() const {
    const EventPlayback* state = State();
    return state ? state->wanted.pitch : 1;
}

void AudioInstance::SetPitch(float pitch) const {
    if (EventPlayback* state = State()) state->wanted.pitch = pitch;
}

Vec3 AudioInstance::Position() const {
    const EventPlayback* state = State();
    return state ? state->position : Vec3(0);
}

void AudioInstance::SetPosition(Vec3 position) const {
    if (EventPlayback* state = State()) {
        state->position = position;
        // Otherwise `EndFrame` would put the followed object's position over this one.
        state->followed = nullptr;
    }
}

void AudioInstance::Follow(const SceneObject& object) const {
    if (EventPlayback* state = State()) {
        state->position = object.Position();
        state->followed = &object;
    }
}

int AudioInstance::TimelinePositionMs() const {
    const EventPlayback* state = State();
    if (!state) return 0;
    // `seconds` runs on through the repeats of a loop: 7.5 seconds into a clip of 3 gives 1500.
    // With no clip picked there is no length to wrap by.
    return int(1000 *
               (state->design.loop && state->clip ? std::fmod(state->seconds, state->clip->Length()) : state->seconds));
}

int AudioInstance::LengthMs() const {
    EventPlayback* state = State();
    if (!state) return 0;
    // Before the voice starts the clip may still be unpicked, so it is picked now; a play left
    // without one gives 0.
    state->PickClip(GetSystem<AudioSystem>().Bank());
    return state->clip ? int(1000 * state->clip->Length()) : 0;
}

bool AudioInstance::SetParameter(std::string_view name, float value) const {
    EventPlayback* state = State();
    // An empty name would otherwise match a design that names no parameter.
    if (!state || name.empty() || name != state->design.parameter) return false;
    state->parameter = value;
    return true;
}

float AudioInstance::Peak() const {
    EventPlayback* state = State();
    if (!state) return 0;
    state->wanted.metered = true;
    return state->peak;
}

AudioEffects AudioInstance::Effects() const {
    const EventPlayback* state = State();
    return state ? state->wanted.effects : AudioEffects{};
}

void AudioInstance::SetEffects(const AudioEffects& effects) const {
    if (EventPlayback* state = State()) state->wanted.effects = effects;
}

}  // namespace engine
