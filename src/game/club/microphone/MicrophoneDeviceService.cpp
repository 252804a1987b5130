/*
 * Asks the audio system for its input names and keeps the first, with index 0 as the driver id.
 * The installer binds the service in the container.
 */
#include "game/club/microphone/MicrophoneDeviceService.h"

#include "engine/audio/Audio.h"

namespace fernwick {

void MicrophoneDeviceService::OnInitialize() {
    // Cleared first, so both early returns below leave HasDevice false and the id at -1.
    _microphoneName.clear();
    _driverId = -1;
    std::vector<std::string> names;
    try {
        names = Audio::GetMicrophone().DeviceNames();
    } catch (const std::exception& error) {
        // A failed listing is logged and treated as having no input, rather than breaking
        // initialization.
        Log::Warning("[MicrophoneDeviceService] {}", error.what());
        return;
    }
    if (names.empty()) {
        Log::Warning("[MicrophoneDeviceService] No connected record drivers (numDrivers={}).", names.size());
        return;
    }
    _driverId = 0;
    _microphoneName = names.front();
    Log::Info("[MicrophoneDeviceService] Selected record driver id={}, name='{}' (out of {} connected drivers)",
              _driverId, _microphoneName, names.size());
}

void MicrophoneDeviceServiceInstaller::Describe(Schema<MicrophoneDeviceServiceInstaller>& schema) {
    schema.NoSettings();
}

void MicrophoneDeviceServiceInstaller::InstallBindings(Container& services) {
    services.BindNew<MicrophoneDeviceService>().AsEverything();
}

}  // namespace fernwick
