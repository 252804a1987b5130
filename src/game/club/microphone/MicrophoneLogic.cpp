/*
 * Records an input into a ring and turns the player's visit to the microphone into events.
 * InitializeMicrophone creates the ring and ReleaseRecording drops it, while the area events
 * switch processing on and off independently of the recording. UpdateStep needs both: it publishes
 * new samples on each active frame, and at a slower interval the volume and the effects' drive.
 * The read position, the ring size and the driver id are shared by these paths and must be reset
 * together.
 */
#include "game/club/microphone/MicrophoneLogic.h"

#include "engine/audio/Audio.h"
#include "engine/render/pipeline/Camera.h"
#include "game/club/microphone/MicrophoneDeviceService.h"
#include "game/core/update/PersistentUpdateService.h"
#include "game/grab/activators/ArticulateActivator.h"
#include "game/spatial/distance/DistanceCheckSystem.h"

namespace fernwick {
namespace {

using Self = MicrophoneLogic;

constexpr float ShortestInterval = 0.01f;

}  // namespace

void MicrophoneLogic::Describe(Schema<MicrophoneLogic>& schema) {
    schema.Field("microphoneActivator", &Self::_microphoneActivator)
        .Required("agentType", &Self::_agentType)
        .Required("checkArea", &Self::_checkArea)
        .Required("microphonePickup", &Self::_microphonePickup)
        .Field("microphoneDetectRadius", &Self::_microphoneDetectRadius)
        .Field("microphoneProcessInterval", &Self::_microphoneProcessInterval)
        .Field("maxSamplesPerUpdate", &Self::_maxSamplesPerUpdate)
        .Field("soundFxes", &Self::_soundFxes)
        .Field("fxRateCurve", &Self::_fxRateCurve);
}

void MicrophoneLogic::Inject(Container& services) {
    services.Fill(_distanceCheckSystem, _persistentUpdateService, _microphoneDeviceService);
}

void MicrophoneLogic::Awake() {
    // A floor above 0 keeps the interval gate in UpdateStep from passing on every frame when the
    // setting is zero or negative.
    _microphoneProcessInterval = Max(_microphoneProcessInterval, ShortestInterval);
    _maxSamplesPerUpdate = std::clamp(_maxSamplesPerUpdate, MinSamplesPerUpdate, MaxSampleBufferSize);
    // Sized once; this length then caps how many samples a frame can read.
    _sampleBuffer.assign(_maxSamplesPerUpdate, 0.0f);
    for (DynamicFx& fx : _soundFxes) {
        fx.Initialize();
        fx.UpdateRate(0);
    }
}

void MicrophoneLogic::OnEnable() {
    const int area = _checkArea->InstanceId();
    _distanceCheckSystem->RegisterEventOnInAreaId(_agentType, area, {this, &Self::OnAgentInArea});
    _distanceCheckSystem->RegisterEventOnLeaveAreaId(_agentType, area, {this, &Self::OnAgentLeaveArea});
    // Listens for whichever agent leaves, unlike the two above, which are tied to one agent type.
    _distanceCheckSystem->RegisterEventOnLeaveAreaIdAnyAgent(area, {this, &Self::OnAnyLeaveArea});
    _persistentUpdateService->RegisterUpdate(PersistentUpdateType::Regular, {this, &Self::UpdateStep}, _updateHandle,
                                             true);
}

void MicrophoneLogic::OnDisable() {
    if (_distanceCheckSystem) {
        const int area = _checkArea->InstanceId();
        // The removals name the same type, area and handlers as the registrations in OnEnable, so
        // the two lists must change together.
        _distanceCheckSystem->RemoveEventOnInAreaId(_agentType, area, {this, &Self::OnAgentInArea});
        _distanceCheckSystem->RemoveEventOnLeaveAreaId(_agentType, area, {this, &Self::OnAgentLeaveArea});
        _distanceCheckSystem->RemoveEventOnLeaveAreaIdAnyAgent(area, {this, &Self::OnAnyLeaveArea});
    }
    if (_persistentUpdateService) _persistentUpdateService->RemoveUpdate(PersistentUpdateType::Regular, _updateHandle);
}

void MicrophoneLogic::Start() {
    if (const Ref<Camera> camera = Camera::Main()) _playerTransform = camera->Owner();
}

void MicrophoneLogic::OnDestroy() {
    _isMicrophoneActive = false;
    ReleaseRecording();
}

void MicrophoneLogic::InitializeMicrophone() {
    if (!_microphoneDeviceService->HasDevice()) return;
    // Has to come before the driver id is taken, because releasing sets it back to -1.
    if (_recordSound) ReleaseRecording();
    _microphoneName = _microphoneDeviceService->MicrophoneName();
    _driverId = _microphoneDeviceService->DriverId();
    if (_driverId == -1) return;
    Log::Info("[MicrophoneLogic] Recording from driver {} ('{}')", _driverId, _microphoneName);
    // 48000 samples a second, one channel and 4 seconds make 192000 samples.
    _recordSound = std::make_shared<CaptureRing>(SAMPLE_RATE * CHANNELS * BUFFER_SECONDS);
    _recordSoundCreated = true;
    _bufferSamples = _recordSound->Size();
    if (!Audio::GetMicrophone().StartRecording(_driverId, _recordSound)) {
        Log::Warning("[MicrophoneLogic] Could not start recording from driver {}", _driverId);
        // A ring that nothing records into would read as a microphone that is ready: let it go.
        ReleaseRecording();
        return;
    }
    // Sent once recording runs and the ring and its size are set, so a listener can already use
    // them.
    OnRecordingReady();
    // Allowed while the player already stands at it: the microphone is live at once, not from the next visit.
    if (_isPlayerInArea && !_isMicrophoneActive) {
        StartMicrophone();
        Log::Info("Микрофон активирован");
    }
}

void MicrophoneLogic::ReleaseRecording() {
    // Sent while the ring is still held, so listeners can stop what plays from it. Without a ring
    // no event goes out, so a repeated call is silent.
    if (_recordSound) OnRecordingReleased();
    if (_driverId >= 0) Audio::GetMicrophone().StopRecording();
    _recordSound = nullptr;
    _recordSoundCreated = false;
    _bufferSamples = 0;
    _driverId = -1;
    _lastMicPos = -1;
}

void MicrophoneLogic::StartMicrophone() {
    _isMicrophoneActive = true;
    // Forgets the old read position, so the first read takes one sample instead of a stretch left
    // over from an earlier visit.
    _lastMicPos = -1;
}

void MicrophoneLogic::StopMicrophone() { _isMicrophoneActive = false; }

void MicrophoneLogic::OnAgentInArea() {
    _isPlayerInArea = true;
    // A full interval counts as already elapsed, so the first processed frame evaluates the volume
    // without waiting.
    _microphoneProcessElapsed = _microphoneProcessInterval;
    if (_microphoneName.empty()) return;
    StartMicrophone();
    Log::Info("Микрофон активирован");
}

void MicrophoneLogic::OnAgentLeaveArea() {
    for (DynamicFx& fx : _soundFxes) fx.UpdateRate(0);
    _isPlayerInArea = false;
    _microphoneProcessElapsed = 0;
    if (_microphoneName.empty()) return;
    StopMicrophone();
    Log::Info("Микрофон деактивирован");
}

// Another agent's leaving sends 0 too; if the player is still there, the next evaluation sends the
// real volume again.
void MicrophoneLogic::OnAnyLeaveArea() { OnUpdateVolume(0); }

// The sample read last time is counted again: from 100 to 900 gives 801, and an unmoved head gives
// 1. Across the end of a ring of 192000, from 191990 to 9 gives 20. The cap drops the oldest
// samples, because the caller counts back from the newest.
int MicrophoneLogic::GetSampleCount(int micPosition) const {
    int count = 1;
    if (_lastMicPos != -1) {
        count = micPosition - _lastMicPos + 1;
        if (micPosition < _lastMicPos) count += _bufferSamples;
    }
    return std::min(count, static_cast<int>(_sampleBuffer.size()));
}

bool MicrophoneLogic::ReadFromRecordSound(int startPosition, int sampleCount) {
    if (!_recordSound || sampleCount < 0) return false;
    const int count = std::min(sampleCount, static_cast<int>(_sampleBuffer.size()));
    _recordSound->ReadSamples(startPosition, std::span(_sampleBuffer).first(count));
    return true;
}

void MicrophoneLogic::UpdateStep(float deltaTime) {
    if (!_isMicrophoneActive || !_isPlayerInArea || !_recordSound || _driverId < 0 || _bufferSamples <= 0) return;
    if (!Audio::GetMicrophone().IsRecording()) return;
    // The newest sample lies one behind the ring's position; at position 0 it is the last one in
    // the ring.
    int newest = _recordSound->Position() - 1;
    if (newest < 0) newest += _bufferSamples;
    if (newest < 0) return;
    const int count = GetSampleCount(newest);
    if (count < 1) return;
    // Newest 9 with a count of 20 gives -10, which wraps to 191990.
    int start = newest - count + 1;
    if (start < 0) start += _bufferSamples;
    if (!ReadFromRecordSound(start, count)) return;
    const std::span<const float> samples = std::span(_sampleBuffer).first(count);
    // Comes before the interval gate, so listeners get the samples of frames that skip the
    // evaluation as well.
    OnUpdateData(samples);
    _lastMicPos = newest;

    _microphoneProcessElapsed += deltaTime;
    if (_microphoneProcessElapsed < _microphoneProcessInterval) return;
    // The remainder is carried over to keep the pace steady, but capped at one interval. After a
    // long frame at most one evaluation follows early, not a burst.
    _microphoneProcessElapsed =
        std::min(_microphoneProcessElapsed - _microphoneProcessInterval, _microphoneProcessInterval);

    // The highest sample, not the loudest: a voice is as often below the line as above it.
    const float peak = Max(*std::ranges::max_element(samples), 0);
    // Covers a main camera that did not exist yet in Start; without one the evaluation is dropped
    // until a later interval.
    if (!_playerTransform) {
        const Ref<Camera> camera = Camera::Main();
        if (!camera) return;
        _playerTransform = camera->Owner();
    }
    const float distance = Distance(_playerTransform->Position(), _microphonePickup->Position());
    // A radius of 0 would divide by zero, so it counts as out of reach. With radius 1 and distance
    // 0.5 the closeness is 0.5 and the squared volume 0.25; at the radius or beyond both are 0.
    const float closeness = _microphoneDetectRadius == 0 ? 0.0f : Clamp01(1 - distance / _microphoneDetectRadius);
    _onPlayerPerformed(PerformanceType::Negative);
    const float volume = closeness * closeness;
    // The volume depends on distance alone; the voice's peak enters only the drive below.
    OnUpdateVolume(volume);
    // A peak of 0.1 already reaches the end of the curve's range, and louder samples add nothing.
    // Multiplying by the volume fades the effects with distance.
    const float drive = volume * _fxRateCurve.Evaluate(Clamp01(peak * 10));
    for (DynamicFx& fx : _soundFxes) {
        fx.UpdateRate(drive);
        fx.UpdateSize(drive);
    }
}

}  // namespace fernwick
