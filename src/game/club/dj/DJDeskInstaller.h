/*
 * Declares an installer that holds a DJDesk and has a hook for binding into the services
 * container.
 */
#pragma once

#include "engine/scene/services/Installer.h"
#include "game/core/Game.h"

namespace fernwick {

class DJDesk;

class DJDeskInstaller final : public Installer {
public:
    static void Describe(Schema<DJDeskInstaller>& schema);

private:
    void InstallBindings(Container& services) override;

    Ref<DJDesk> _djDesk;
};

}  // namespace fernwick
