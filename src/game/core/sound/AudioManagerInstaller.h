#pragma once

#include "engine/scene/services/Installer.h"
#include "game/core/Game.h"

namespace fernwick {

/// Makes the scene's `MiddlewareAudioService` the `IAudioService` that everything is given.
class AudioManagerInstaller final : public Installer {
public:
    static void Describe(Schema<AudioManagerInstaller>& schema);

private:
    void InstallBindings(Container& services) override;
};

}  // namespace fernwick
