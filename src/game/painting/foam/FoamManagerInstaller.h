/*
 * Declares an installer that holds one foam manager reference and overrides the hook that is
 * handed the service container.
 */
#pragma once

#include "engine/scene/services/Installer.h"
#include "game/painting/foam/FoamManager.h"

namespace fernwick {

class FoamManagerInstaller final : public Installer {
public:
    static void Describe(Schema<FoamManagerInstaller>& schema);

private:
    void InstallBindings(Container& services) override;

    Ref<FoamManager> _foamManager;
};

}  // namespace fernwick
