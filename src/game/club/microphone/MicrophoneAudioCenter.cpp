/*
 * Plays the ring that MicrophoneLogic records into as a spatial voice, made on demand. A volume
 * above 0 creates the channel, a volume of 0 stops it, and LateUpdate moves it with the owner in
 * between. The channel handle and its flags change together in CreateChannel and StopChannel,
 * while CheckChannelResult clears only the valid flag when the voice is gone. A new or released
 * recording also stops playback, since the channel was started on the earlier ring.
 */
#include "game/club/microphone/MicrophoneAudioCenter.h"

#include "engine/audio/Audio.h"
#include "game/club/microphone/MicrophoneLogic.h"

namespace fernwick {
namespace {

using Self = MicrophoneAudioCenter;

constexpr float ShortestReach = 0.01f;  ///< Metres between the full and the silent distance.

}  // namespace

void MicrophoneAudioCenter::Describe(Schema<MicrophoneAudioCenter>& schema) {
    schema.Required("microphoneLogic", &Self::_microphoneLogic)
        .Field("volumeMultiplier", &Self::_volumeMultiplier)
        .Field("minDistance3D", &Self::_minDistance3D)
        .Field("maxDistance3D", &Self::_maxDistance3D)
        .Field("applyMicrophoneEffect", &Self::_applyMicrophoneEffect)
        .Field("lowpassCutoff", &Self::_lowpassCutoff)
        .Field("distortionLevel", &Self::_distortionLevel)
        .Field("reverbDecaySeconds", &Self::_reverbDecaySeconds)
        .Field("reverbWetLevelDb", &Self::_reverbWetLevelDb)
        .Field("reverbDryLevelDb", &Self::_reverbDryLevelDb)
        .Method("ApplyEffectParameters", &Self::ApplyEffectParameters);
}

void MicrophoneAudioCenter::OnEnable() {
    ListenWhileEnabled(_microphoneLogic, &MicrophoneLogic::OnUpdateVolume, &Self::HandleUpdateVolume);
    ListenWhileEnabled(_microphoneLogic, &MicrophoneLogic::OnRecordingReady, &Self::HandleRecordingReady);
    ListenWhileEnabled(_microphoneLogic, &MicrophoneLogic::OnRecordingReleased, &Self::HandleRecordingReleased);
}

void MicrophoneAudioCenter::OnDisable() { StopChannel(); }

// Runs at each loudness event, so a channel that could not be made is tried again at the next
// volume above 0. The stop branch tests the flag rather than IsPlaying, so a voice that has
// already ended still gets its state cleared.
void MicrophoneAudioCenter::HandleUpdateVolume(float volume) {
    if (volume > 0 && !IsPlaying()) {
        CreateChannel();
    } else if (volume <= 0 && _channelValid) {
        StopChannel();
    }
}

void MicrophoneAudioCenter::ApplyLowpassParameters(AudioEffects& effects) const {
    effects.lowPass = LowPassSettings{.cutoffHz = _lowpassCutoff, .resonance = 1};
}

void MicrophoneAudioCenter::ApplyDistortionParameters(AudioEffects& effects) const {
    effects.distortion = _distortionLevel;
}

void MicrophoneAudioCenter::ApplyReverbParameters(AudioEffects& effects) const {
    // Only the decay and the wet and dry levels come from the settings; the rest of the room is
    // fixed here.
    effects.reverb = ReverbSettings{.decaySeconds = _reverbDecaySeconds,
                                    .earlyDelaySeconds = 0.020f,
                                    .lateDelaySeconds = 0.0382f,
                                    .highReferenceHz = 20000,
                                    .highDecayRatio = 0.1f,
                                    .diffusion = 0.8f,
                                    .density = 0.7f,
                                    .lowShelfHz = 316,
                                    .lowShelfDb = 0,
                                    .highCutHz = 8000,
                                    .earlyLateMix = 0.5f,
                                    .wetDb = _reverbWetLevelDb,
                                    .dryDb = _reverbDryLevelDb};
}

// Built afresh from the fields at each call, which is how ApplyEffectParameters picks up settings
// changed since the chain was made.
AudioEffects MicrophoneAudioCenter::EffectParameters() const {
    AudioEffects effects;
    ApplyLowpassParameters(effects);
    ApplyDistortionParameters(effects);
    ApplyReverbParameters(effects);
    return effects;
}

void MicrophoneAudioCenter::CreateEffectChain() {
    _channel.SetEffects(EffectParameters());
    _dspChainCreated = true;
    Log::Info("[MicrophoneAudioCenter] DSP chain created: lowpass={:.0f}Hz, distortion={:.2f}, reverbDecay={:.1f}s",
              _lowpassCutoff, _distortionLevel, _reverbDecaySeconds);
}

// At 48000 samples a second, 4800 samples are a tenth of a second. With a ring of 192000 and the
// head at 1000, the start is -3800, which wraps to 188200. The loop, rather than a single
// addition, covers a ring shorter than the offset: size 1000 and head 0 give 200. An empty ring
// gives 0 and avoids a modulo by zero.
int MicrophoneAudioCenter::SyncChannelToRecordHead(int recordPosition, int bufferSamples) {
    if (bufferSamples <= 0) return 0;
    int start = recordPosition - LATENCY_OFFSET_SAMPLES;
    while (start < 0) start += bufferSamples;
    return start % bufferSamples;
}

bool MicrophoneAudioCenter::CreateChannel() {
    // Stopping first means two voices never overlap here, and each early return below leaves the
    // stopped state behind.
    StopChannel();
    if (!_microphoneLogic || !_microphoneLogic->IsRecordingReady()) return false;
    const std::shared_ptr<CaptureRing>& ring = _microphoneLogic->RecordSound();
    const int size = _microphoneLogic->RecordBufferSamples();
    if (!ring || size <= 0) return false;

    AudioEventSettings settings;
    settings.spatial = true;
    settings.rolloff = Rolloff::LinearSquare;
    settings.minDistance = _minDistance3D;
    // Keeps the silent distance beyond the full one: a minimum of 1 with a maximum of 0.5 gives
    // 1.01.
    settings.maxDistance = Max(_minDistance3D + ShortestReach, _maxDistance3D);
    settings.bus = "bus:/voices";
    // From its start on, the voice and the record head run round the ring together.
    _channel = Audio::Play(ring, SyncChannelToRecordHead(ring->Position(), size), settings);
    if (!_channel) {
        Log::Warning("[MicrophoneAudioCenter] Could not play the microphone: every voice is busy");
        return false;
    }
    // Set only once a voice was granted; ReleaseEffectChain and StopChannel touch the channel only
    // while this is true.
    _channelValid = true;
    _channel.SetVolume(_volumeMultiplier);
    if (_applyMicrophoneEffect) CreateEffectChain();
    const Vec3 position = Owner().Position();
    // Placed at once, so the voice does not wait for the next LateUpdate to be where its owner is.
    _channel.SetPosition(position);
    _isPaused = false;
    Log::Info(
        "[MicrophoneAudioCenter] Playback channel created (on-demand). 3D min/max=({:.2f}/{:.2f}), volume={:.2f}, "
        "transform pos=({:.2f}, {:.2f}, {:.2f})",
        _minDistance3D, _maxDistance3D, _volumeMultiplier, position.x, position.y, position.z);
    return true;
}

// Must run before the valid flag is cleared, or the effects would stay on the channel. The chain
// flag is reset even when the voice is already gone.
void MicrophoneAudioCenter::ReleaseEffectChain() {
    if (_channelValid && _dspChainCreated) _channel.SetEffects({});
    _dspChainCreated = false;
}

// May be called repeatedly and with no channel: the flags guard the calls on the voice, and the
// rest only resets state.
void MicrophoneAudioCenter::StopChannel() {
    ReleaseEffectChain();
    if (_channelValid) _channel.Stop();
    _channel = {};
    _channelValid = false;
    _isPaused = true;
}

void MicrophoneAudioCenter::ApplyEffectParameters() {
    // With _applyMicrophoneEffect off no chain is made, so this ends in the warning even while the
    // voice plays.
    if (!_dspChainCreated) {
        Log::Warning("Apply skipped — DSP chain not yet created. Enter Play Mode and approach the mic first.");
        return;
    }
    _channel.SetEffects(EffectParameters());
    Log::Info(
        "[MicrophoneAudioCenter] DSP params re-applied: lowpass={:.0f}Hz, distortion={:.2f}, reverbDecay={:.1f}s, "
        "wet={:.1f}dB, dry={:.1f}dB",
        _lowpassCutoff, _distortionLevel, _reverbDecaySeconds, _reverbWetLevelDb, _reverbDryLevelDb);
}

// Leaves the handle and the chain flag as they are; CreateChannel clears them through StopChannel
// before it makes the next voice.
bool MicrophoneAudioCenter::CheckChannelResult() {
    // A voice taken away by the mixer is made again at the next loudness above 0.
    if (!_channel.IsPlaying()) _channelValid = false;
    return _channelValid;
}

void MicrophoneAudioCenter::UpdateChannel3DAttributes() {
    if (CheckChannelResult()) _channel.SetPosition(Owner().Position());
}

void MicrophoneAudioCenter::LateUpdate() {
    if (_channelValid && !_isPaused) UpdateChannel3DAttributes();
}

}  // namespace fernwick
