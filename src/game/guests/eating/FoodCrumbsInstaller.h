#pragma once

#include "engine/scene/services/Installer.h"
#include "game/core/Game.h"

namespace fernwick {

/// Pays for the crumbs of each meal that the player vacuums up.
class FoodCrumbsInstaller final : public Installer {
public:
    static void Describe(Schema<FoodCrumbsInstaller>& schema) { schema.NoSettings(); }

private:
    void InstallBindings(Container& services) override;
};

}  // namespace fernwick
