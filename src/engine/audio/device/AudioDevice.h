#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/dsp/Stereo.h"

namespace engine {

/// An open speaker or microphone, running at `MixRate`. Its callback runs on a thread of the sound driver until the
/// device is destroyed.
class AudioDevice {
public:
    /// Both return none when the device cannot be had; `LastError` then says why.
    static std::unique_ptr<AudioDevice> OpenOutput(std::function<void(std::span<Stereo>)> render);
    static std::unique_ptr<AudioDevice> OpenInput(const std::string& name,
                                                  std::function<void(std::span<const float>)> record);
    static std::string LastError();

    static std::vector<std::string> InputNames();

    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

private:
    using Callback = std::function<void(std::span<float> samples)>;

    explicit AudioDevice(Callback callback) : _callback(std::move(callback)) {}
    static std::unique_ptr<AudioDevice> Open(const char* name, bool input, Callback callback);

    Callback _callback;
    uint32_t _id = 0;
};

}  // namespace engine
