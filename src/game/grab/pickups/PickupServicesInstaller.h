#pragma once

#include "engine/scene/services/Installer.h"
#include "game/core/Game.h"

namespace fernwick {

/// Binds the hub and the registry of pickups, and the two services that look after them.
class PickupServicesInstaller final : public Installer {
public:
    static void Describe(Schema<PickupServicesInstaller>& schema);

private:
    void InstallBindings(Container& services) override;
};

}  // namespace fernwick
