#pragma once

#include "engine/audio/AudioInstance.h"
#include "game/core/Game.h"

namespace fernwick {

class MicrophoneLogic;

/// Plays the microphone back through the stage's speaker, a tenth of a second late, dulled, roughened and in a room of
/// its own, while the player stands close enough to be heard.
class MicrophoneAudioCenter final : public Component {
public:
    static constexpr int LATENCY_OFFSET_SAMPLES = 4800;

    static void Describe(Schema<MicrophoneAudioCenter>& schema);

    void HandleUpdateVolume(float volume);
    void HandleRecordingReady() { StopChannel(); }
    void HandleRecordingReleased() { StopChannel(); }
    bool CreateChannel();
    void StopChannel();
    /// Writes the settings again into a chain that plays.
    void ApplyEffectParameters();
    /// Where the voice starts playing the ring: a tenth of a second behind the record head, wrapped into the ring.
    static int SyncChannelToRecordHead(int recordPosition, int bufferSamples);
    bool IsPlaying() const { return _channelValid && _channel.IsPlaying(); }
    const AudioInstance& Channel() const { return _channel; }

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { StopChannel(); }
    void LateUpdate() override;
    void CreateEffectChain();
    void ReleaseEffectChain();
    void ApplyLowpassParameters(AudioEffects& effects) const;
    void ApplyDistortionParameters(AudioEffects& effects) const;
    void ApplyReverbParameters(AudioEffects& effects) const;
    /// Dulled, then roughened, then in a room: the order in which the voice passes them.
    AudioEffects EffectParameters() const;
    void UpdateChannel3DAttributes();
    /// False, and the channel no longer counted on, once the mixer has taken its voice away.
    bool CheckChannelResult();

    Ref<MicrophoneLogic> _microphoneLogic;
    float _volumeMultiplier = 1;
    float _minDistance3D = 1;
    float _maxDistance3D = 10;
    bool _applyMicrophoneEffect = true;
    float _lowpassCutoff = 3646;
    float _distortionLevel = 0.7f;
    float _reverbDecaySeconds = 2.5f;
    float _reverbWetLevelDb = -6;
    float _reverbDryLevelDb = -4.63f;

    AudioInstance _channel;
    bool _channelValid = false;
    bool _isPaused = true;
    bool _dspChainCreated = false;
};

}  // namespace fernwick
