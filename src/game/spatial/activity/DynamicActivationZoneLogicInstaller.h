/*
 * Declares an installer that keeps a reference to one DynamicActivationZoneLogic and overrides the
 * hook that receives the service container.
 */
#pragma once

#include "engine/scene/services/Installer.h"
#include "game/spatial/activity/DynamicActivationZoneLogic.h"

namespace fernwick {

class DynamicActivationZoneLogicInstaller final : public Installer {
public:
    static void Describe(Schema<DynamicActivationZoneLogicInstaller>& schema);

private:
    void InstallBindings(Container& services) override;

    Ref<DynamicActivationZoneLogic> _dynamicActivationZoneLogic;
};

}  // namespace fernwick
