#pragma once

#include "engine/scene/tweens/Tween.h"
#include "game/core/Game.h"
#include "game/core/sound/IAudioService.h"

namespace fernwick {

/// The sound of a held tool or weapon in use. It winds up in pitch and volume on `Play`, and winds down on `Stop`.
class TriggerPressAudio final : public Component {
public:
    static void Describe(Schema<TriggerPressAudio>& schema);

    /// While it winds down, this takes the same sound up again.
    void Play();
    void Stop();
    void StopImmediate();

private:
    void Inject(Container& services) override;
    void OnDisable() override { StopImmediate(); }

    void FadeTo(float intensity);
    void ApplyIntensity();

    Asset<Sound> _sound;
    float _soundPitchMin = 0.7f;  ///< At rest, as a factor on the sound's own pitch.
    float _soundPitchMax = 1.3f;  ///< In full use.
    float _soundVolumeMin = 0.5f;
    float _soundVolumeMax = 1;
    float _fadeDuration = 0.2f;  ///< Seconds from one to the other.

    Ref<IAudioService> _audioManager;
    PlayingSound _source;
    float _basePitch = 1;
    float _intensity = 0;
    Tween _fadeTweener;
};

}  // namespace fernwick
