#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/device/CaptureRing.h"

namespace engine {

class AudioDevice;

/// The machine's sound inputs. A test puts its own in their place and writes to the ring itself.
class IMicrophone {
public:
    virtual ~IMicrophone() = default;

    virtual std::vector<std::string> DeviceNames() const = 0;
    /// Records from the device with this index into the ring, round and round, in place of any earlier recording.
    virtual bool StartRecording(int device, std::shared_ptr<CaptureRing> ring) = 0;
    virtual void StopRecording() = 0;
    virtual bool IsRecording() const = 0;
};

class Microphone final : public IMicrophone {
public:
    /// Without `useDevices` it has none, like a machine without sound.
    explicit Microphone(bool useDevices);
    ~Microphone() override;

    std::vector<std::string> DeviceNames() const override;
    bool StartRecording(int device, std::shared_ptr<CaptureRing> ring) override;
    void StopRecording() override;
    bool IsRecording() const override { return _device != nullptr; }

private:
    bool _useDevices;
    std::unique_ptr<AudioDevice> _device;
};

}  // namespace engine
