#pragma once

#include "engine/scene/services/Installer.h"
#include "game/actors/voice/VoicelineManager.h"

namespace fernwick {

/// Gives the scene its one voice-line gate.
class VoicelineManagerInstaller final : public Installer {
public:
    static void Describe(Schema<VoicelineManagerInstaller>& schema);

private:
    void InstallBindings(Container& services) override { services.Bind(_manager); }

    Ref<VoicelineManager> _manager;
};

}  // namespace fernwick
