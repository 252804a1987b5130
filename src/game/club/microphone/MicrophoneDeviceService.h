#pragma once

#include "engine/scene/services/Installer.h"
#include "engine/scene/services/Service.h"
#include "game/core/Game.h"
#include "game/core/scenes/IGlobalInitializable.h"

namespace fernwick {

/// Picks the input that the stage's microphone records from, once, as the game starts: the first one there is.
class MicrophoneDeviceService final : public Service, public IGlobalInitializable {
public:
    void OnInitialize() override;

    const std::string& MicrophoneName() const { return _microphoneName; }
    /// -1 when there is no input.
    int DriverId() const { return _driverId; }
    bool HasDevice() const { return !_microphoneName.empty(); }

private:
    std::string _microphoneName;
    int _driverId = -1;
};

/// Binds the service for the whole run. It must come before the installer that sets the project's services going.
class MicrophoneDeviceServiceInstaller final : public Installer {
public:
    static void Describe(Schema<MicrophoneDeviceServiceInstaller>& schema);

private:
    void InstallBindings(Container& services) override;
};

}  // namespace fernwick
