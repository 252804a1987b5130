#pragma once

#include "game/core/Game.h"
#include "game/core/sound/IAudioService.h"

namespace fernwick {

/// Keeps a sound playing on its object for as long as it is told to, fading it in and out.
class FadedAudioSource final : public Component {
public:
    static void Describe(Schema<FadedAudioSource>& schema);

    bool IsPlaying() const { return _isPlaying; }
    void SetPlaying(bool playing) { _isPlaying = playing; }

    /// The sound glides to these. Both are ignored while there is none.
    void SetVolume(float volume);
    void SetPitch(float pitch);

private:
    void Inject(Container& services) override;
    void Update() override;
    void OnDisable() override;

    void StartSound();
    void StopSound();

    Asset<Sound> _sound;
    float _fadeTime = 0.25f;  ///< Seconds for a whole fade, and for volume or pitch to move by 1.
    bool _isPlaying = true;

    Ref<IAudioService> _audioManager;
    PlayingSound _source;
    float _progress = 0;
    float _volume = 0;
    float _volumeDesired = 1;
    float _pitch = 0;
    float _pitchDesired = 1;
};

}  // namespace fernwick
