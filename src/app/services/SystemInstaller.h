#pragma once

#include "engine/scene/services/Installer.h"
#include "game/core/Game.h"

namespace fernwick {

/// Binds the systems that turn the player's input into calls on items.
class SystemInstaller final : public Installer {
public:
    static void Describe(Schema<SystemInstaller>& schema);

private:
    void InstallBindings(Container& services) override;
};

}  // namespace fernwick
