/*
 * Plays sounds by starting events on the engine's mixer and wrapping each instance in a reusable
 * handle. The immediate overloads all end in PlaySoundInternal; the delayed ones start a routine
 * that waits and then calls an immediate one. Master volume and global parameters go straight to
 * the mixer and belong to no single play.
 */
#include "game/core/sound/MiddlewareAudioService.h"

#include "engine/audio/Audio.h"
#include "engine/base/Random.h"
#include "engine/render/pipeline/Camera.h"
#include "game/core/sound/MiddlewarePlayingSound.h"

namespace fernwick {

namespace {

constexpr std::string_view UnknownParameter = "UnknownParameter";

}  // namespace

void MiddlewareAudioService::Describe(Schema<MiddlewareAudioService>& schema) {
    schema.Method("SetGlobalVolume", &MiddlewareAudioService::SetGlobalVolume);
}

PlayingSound MiddlewareAudioService::PlaySound(const Asset<Sound>& sound, Vec3 position, Parent parent) {
    return PlaySoundInternal(sound, position, parent);
}

// Gives null for a missing sound, a sound without an event, or a play that the mixer refuses. The
// first two are logged here, the last is not.
PlayingSound MiddlewareAudioService::PlaySoundInternal(const Asset<Sound>& sound, Vec3 position, Parent parent) {
    if (!sound) {
        Log::Warning("MiddlewareAudioService: Sound is null.");
        return nullptr;
    }
    if (!sound->MiddlewareEvent()) {
        Log::Warning("MiddlewareAudioService: Sound '{}' has no middleware event reference.", sound->Name());
        return nullptr;
    }
    const AudioInstance instance = Audio::Play(sound->MiddlewareEvent());
    if (!instance) return nullptr;

    instance.SetPitch(sound->DrawPitch());
    instance.SetPosition(position);
    if (parent) instance.Follow(*parent);
    // This parameter is global to the mixer, not private to the new instance.
    if (sound->UseSongRandomization() && !sound->ParameterName().empty()) PickRandomSong(sound->ParameterName());
    return Handle(instance);
}

// Handles still held elsewhere are never overwritten, or their holders would suddenly control
// another sound. With three handles held and a fourth dropped, the next play takes over the fourth
// and the list stays at four; it grows only when all are held.
PlayingSound MiddlewareAudioService::Handle(AudioInstance instance) {
    // A handle that only this list holds any more is nobody's: it is given out again rather than a new one made.
    const auto free = std::ranges::find_if(_handles, [](const auto& handle) { return handle.use_count() == 1; });
    if (free == _handles.end()) return _handles.emplace_back(std::make_shared<MiddlewarePlayingSound>(instance));
    **free = MiddlewarePlayingSound(instance);
    return *free;
}

PlayingSound MiddlewareAudioService::PlaySound(const Asset<Sound>& sound, Parent parent) {
    // The parent's position is read now, so the sound starts there before it begins to follow.
    return PlaySoundInternal(sound, parent ? parent->Position() : Vec3(0), parent);
}

PlayingSound MiddlewareAudioService::PlaySound(const Asset<Sound>& sound, Vec3 position) {
    return PlaySoundInternal(sound, position, Parent());
}

// Place is Parent or Vec3, and picks the immediate overload called at the end. Sound and place are
// taken by value because the routine outlives the call that started it. A delay of zero or less
// skips the wait.
template <class Place>
Routine MiddlewareAudioService::PlayDelayedRoutine(Asset<Sound> sound, Place place, float delay) {
    if (delay > 0) co_await Seconds(delay);
    PlaySound(sound, place);
}

void MiddlewareAudioService::PlaySound(const Asset<Sound>& sound, Parent parent, float delay) {
    StartRoutine(PlayDelayedRoutine(sound, parent, delay));
}

void MiddlewareAudioService::PlaySound(const Asset<Sound>& sound, Vec3 position, float delay) {
    StartRoutine(PlayDelayedRoutine(sound, position, delay));
}

void MiddlewareAudioService::SetGlobalVolume(float volume) { Audio::SetBusVolume(Audio::MasterBus, volume); }

void MiddlewareAudioService::SetGlobalParameter(std::string_view name, float value) {
    if (Audio::SetGlobalParameter(name, value)) return;
    Log::Error("MiddlewareAudioService: Failed to set global parameter '{}'. Result={}", name, UnknownParameter);
}

void MiddlewareAudioService::LateUpdate() {
    // Set anew each time, so the listener follows a change of main camera. Without one, the last
    // listener stays.
    if (const Ref<Camera> camera = Camera::Main()) Audio::SetListener(&camera->Owner());
}

void MiddlewareAudioService::OnDestroy() { Audio::StopAll(); }

void MiddlewareAudioService::PickRandomSong(const std::string& parameterName) {
    SetGlobalParameter(parameterName, float(Random::Range(0, GetNumberOfLabels(parameterName))));
}

// Labels count from 0, so a maximum of 4 means 5 labels, and the draw picks from 0 to 4. A
// parameter without a known maximum is logged and gives 0.
int MiddlewareAudioService::GetNumberOfLabels(const std::string& parameterName) {
    if (const std::optional<float> maximum = Audio::GlobalParameterMaximum(parameterName))
        return RoundToInt(*maximum) + 1;
    Log::Error("MiddlewareAudioService: Failed to get number of labels for parameter '{}'. Result={}", parameterName,
               UnknownParameter);
    return 0;
}

}  // namespace fernwick
