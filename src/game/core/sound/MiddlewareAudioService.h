#pragma once

#include "engine/audio/AudioInstance.h"
#include "game/core/Game.h"
#include "game/core/sound/IAudioService.h"

namespace fernwick {

class MiddlewarePlayingSound;

/// The game's sound service, over the engine's mixer. The player hears through the main camera, delays run on game
/// time, and whatever still plays ends with the scene.
class MiddlewareAudioService final : public Component, public IAudioService {
public:
    static void Describe(Schema<MiddlewareAudioService>& schema);

    PlayingSound PlaySound(const Asset<Sound>& sound, Vec3 position, Parent parent) override;
    PlayingSound PlaySound(const Asset<Sound>& sound, Parent parent) override;
    PlayingSound PlaySound(const Asset<Sound>& sound, Vec3 position) override;
    void PlaySound(const Asset<Sound>& sound, Parent parent, float delay) override;
    void PlaySound(const Asset<Sound>& sound, Vec3 position, float delay) override;
    void SetGlobalVolume(float volume) override;
    void SetGlobalParameter(std::string_view name, float value) override;

private:
    void LateUpdate() override;
    void OnDestroy() override;

    /// A handle on the play, made once and then reused, so that sounds started all evening allocate nothing.
    PlayingSound PlaySoundInternal(const Asset<Sound>& sound, Vec3 position, Parent parent);
    PlayingSound Handle(AudioInstance instance);
    void PickRandomSong(const std::string& parameterName);
    static int GetNumberOfLabels(const std::string& parameterName);
    template <class Place>
    Routine PlayDelayedRoutine(Asset<Sound> sound, Place place, float delay);

    std::vector<std::shared_ptr<MiddlewarePlayingSound>> _handles;
};

}  // namespace fernwick
