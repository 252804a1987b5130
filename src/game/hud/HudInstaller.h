/*
 * Declares the installer that adds the HUD's services to a container; it has no settings.
 */
#pragma once

#include "engine/scene/services/Installer.h"
#include "game/core/Game.h"

namespace fernwick {

class HudInstaller final : public Installer {
public:
    static void Describe(Schema<HudInstaller>& schema);

private:
    void InstallBindings(Container& services) override;
};

}  // namespace fernwick
