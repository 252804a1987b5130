#pragma once

#include "engine/scene/services/Installer.h"

namespace fernwick {

/// Makes the scene's `MiddlewareAudioService` the `IAudioService` that everything is given.
class AudioManagerInstaller final : public engine::Installer {
public:
    static void Describe(engine::Schema<AudioManagerInstaller>& schema);

private:
    void InstallBindings(engine::Container& services) override;
};

}  // namespace fernwick
