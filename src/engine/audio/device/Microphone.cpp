/*
 * Keeps at most one input open and lets its callback write the captured samples into the caller's
 * ring.
 */
#include "engine/audio/device/Microphone.h"

#include "engine/audio/device/AudioDevice.h"

namespace engine {

Microphone::Microphone(bool useDevices) : _useDevices(useDevices) {}

Microphone::~Microphone() = default;

std::vector<std::string> Microphone::DeviceNames() const {
    return _useDevices ? AudioDevice::InputNames() : std::vector<std::string>();
}

bool Microphone::StartRecording(int device, std::shared_ptr<CaptureRing> ring) {
    // Comes before the checks, so a bad index or a null ring still ends the earlier recording.
    StopRecording();
    const std::vector<std::string> names = DeviceNames();
    if (device < 0 || device >= int(names.size()) || !ring) return false;
    _device = AudioDevice::OpenInput(names[device], [ring](std::span<const float> samples) { ring->Write(samples); });
    return IsRecording();
}

void Microphone::StopRecording() { _device.reset(); }

}  // namespace engine
