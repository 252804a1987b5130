#pragma once

#include "engine/audio/AudioInstance.h"
#include "engine/audio/device/Microphone.h"
#include "engine/audio/events/EventPlayback.h"
#include "engine/jobs/JobHandle.h"
#include "engine/scene/System.h"

namespace engine {

class Mixer;
class Streamer;

/// Joins the scene to the mixer: it fetches the voices' progress at the start of each frame, and hands over all that
/// the game asked for at its end. Game code goes through `Audio` and `AudioInstance`.
///
/// On the manual clock, or when there is no sound device, the clock drives the mixer and nothing is decoded unless it
/// is metered or captured.
class AudioSystem final : public System {
public:
    AudioSystem();
    ~AudioSystem() override;

    EventBank& Bank() { return _bank; }
    bool HasDevice() const { return _device != nullptr; }

    /// Not playing when every voice is busy.
    AudioInstance Play(EventPlayback playback);
    /// Null once it has been stopped or has ended.
    EventPlayback* Find(uint32_t slot, uint32_t serial);
    std::vector<AudioInstance> Playing(AudioEventId event);
    void StopAll();

    void SetListener(const SceneObject* listener) { _listener = listener; }

    IMicrophone& GetMicrophone() { return *_microphone; }
    void SetMicrophone(std::unique_ptr<IMicrophone> microphone) { _microphone = std::move(microphone); }

    void CaptureOutput() { _captured.emplace(); }
    std::vector<Stereo> TakeOutput();

private:
    void OpenDevice();
    void BeginFrame();
    void Collect();
    void FollowClock();
    void EndFrame();
    void DecodeAhead();
    void StartVoice(EventPlayback& playback);

    EventBank _bank;
    std::vector<EventPlayback> _playbacks;
    uint32_t _lastSerial = 0;
    Ref<const SceneObject> _listener;
    Pose _listenerPose;
    int64_t _clockFrames = 0;
    std::optional<std::vector<Stereo>> _captured;
    JobHandle _passing;  ///< Without a device: the frame's time passing in the mixer, until it is collected.
    /// Without a device: the metered streams that are heard, decoded ahead from the updates to the next frame's start.
    std::vector<std::shared_ptr<SampleSource>> _decodedAhead;
    JobHandle _decodingAhead;

    std::unique_ptr<IMicrophone> _microphone;
    std::unique_ptr<Mixer> _mixer;
    std::unique_ptr<Streamer> _streamer;
    std::unique_ptr<AudioDevice> _device;  ///< Last, so that its thread stops before anything that it reads goes.
};

}  // namespace engine
