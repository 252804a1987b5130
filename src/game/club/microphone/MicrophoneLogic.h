#pragma once

#include "engine/base/Curve.h"
#include "game/club/performance/IPlayerPerformable.h"
#include "game/core/enums/TypeKeys.h"
#include "game/core/update/UpdateHandle.h"
#include "game/spatial/effects/DynamicFx.h"

namespace engine {
class CaptureRing;
}

namespace fernwick {

class ArticulateActivator;
class DistanceCheckAgent;
class DistanceCheckArea;
class DistanceCheckSystem;
class MicrophoneDeviceService;
class PersistentUpdateService;

/// The stage's microphone. Once it may, it records the chosen input into a ring of the last four seconds; while the
/// player stands in its area it reads the newest samples each frame, and a few dozen times a second it turns the voice
/// and the player's distance from the microphone into a loudness for the speakers and a drive for its effects.
class MicrophoneLogic final : public Component, public IPlayerPerformable {
public:
    static constexpr int MinSamplesPerUpdate = 64;
    static constexpr int MaxSampleBufferSize = 4096;
    static constexpr int SAMPLE_RATE = 48000;
    static constexpr int CHANNELS = 1;
    static constexpr int BUFFER_SECONDS = 4;
    static constexpr int BYTES_PER_SAMPLE = 4;

    static void Describe(Schema<MicrophoneLogic>& schema);

    Event<PerformanceType>& OnPlayerPerformed() override { return _onPlayerPerformed; }
    /// The voice's loudness, 0 to 1, at each evaluation; 0 when somebody leaves the area.
    Event<float> OnUpdateVolume;
    /// The samples read this frame, in a buffer that is reused.
    Event<std::span<const float>> OnUpdateData;
    Event<> OnRecordingReady;
    Event<> OnRecordingReleased;

    const SceneObject& MicrophonePoint() const { return *_microphonePickup; }
    /// The microphone's head, on the pickup that carries it, for a hand that takes it.
    SceneObject& MicrophoneItem() const { return *_microphonePickup; }
    float MicrophoneDetectRadius() const { return _microphoneDetectRadius; }
    const std::shared_ptr<CaptureRing>& RecordSound() const { return _recordSound; }
    bool IsRecordingReady() const { return _recordSoundCreated; }
    int DriverId() const { return _driverId; }
    int RecordBufferSamples() const { return _bufferSamples; }

    /// Starts recording on the chosen input, or starts it again.
    void InitializeMicrophone();
    void ReleaseRecording();
    void StartMicrophone();
    void StopMicrophone();
    int GetSampleCount(int micPosition) const;
    bool ReadFromRecordSound(int startPosition, int sampleCount);

private:
    void Inject(Container& services) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;
    void OnAgentInArea();
    void OnAgentLeaveArea();
    void OnAnyLeaveArea();
    void UpdateStep(float deltaTime);

    Event<PerformanceType> _onPlayerPerformed;
    Ref<DistanceCheckSystem> _distanceCheckSystem;
    Ref<PersistentUpdateService> _persistentUpdateService;
    Ref<MicrophoneDeviceService> _microphoneDeviceService;
    Ref<ArticulateActivator> _microphoneActivator;  ///< Not used.
    CheckAgentType _agentType{0};
    Ref<DistanceCheckArea> _checkArea;
    Ref<SceneObject> _microphonePickup;
    float _microphoneDetectRadius = 1;
    float _microphoneProcessInterval = 1 / 30.0f;
    int _maxSamplesPerUpdate = 1600;
    std::vector<DynamicFx> _soundFxes;
    Curve _fxRateCurve;

    std::string _microphoneName;
    bool _isPlayerInArea = false;
    std::shared_ptr<CaptureRing> _recordSound;
    bool _recordSoundCreated = false;
    int _driverId = -1;
    UpdateHandle _updateHandle{this};
    int _lastMicPos = -1;
    std::vector<float> _sampleBuffer;
    Ref<SceneObject> _playerTransform;
    float _microphoneProcessElapsed = 0;
    int _bufferSamples = 0;
    bool _isMicrophoneActive = false;
};

}  // namespace fernwick
