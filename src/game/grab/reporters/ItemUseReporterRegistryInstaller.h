#pragma once

#include "engine/scene/services/Installer.h"
#include "game/core/Game.h"

namespace fernwick {

/// Binds the registry of the items that report their use.
class ItemUseReporterRegistryInstaller final : public Installer {
public:
    static void Describe(Schema<ItemUseReporterRegistryInstaller>& schema);

private:
    void InstallBindings(Container& services) override;
};

}  // namespace fernwick
