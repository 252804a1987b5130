/*
 * Declares the installer that makes the breakables' shared events available through the container;
 * it takes no settings.
 */
#pragma once

#include "engine/scene/services/Installer.h"
#include "game/core/Game.h"

namespace fernwick {

class BreakablesLogicInstaller final : public Installer {
public:
    static void Describe(Schema<BreakablesLogicInstaller>& schema);

private:
    void InstallBindings(Container& services) override;
};

}  // namespace fernwick
