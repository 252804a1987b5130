/*
 * Declares an installer that holds a reference to a MicrophoneLogic and overrides InstallBindings
 * to work on the service container.
 */
#pragma once

#include "engine/scene/services/Installer.h"
#include "game/core/Game.h"

namespace fernwick {

class MicrophoneLogic;

class MicrophoneLogicInstaller final : public Installer {
public:
    static void Describe(Schema<MicrophoneLogicInstaller>& schema);

private:
    void InstallBindings(Container& services) override;

    Ref<MicrophoneLogic> _microphoneLogic;
};

}  // namespace fernwick
