/*
 * Declares the installer that binds a PlayerDamageController, set through its schema, and that
 * controller's health component into the container.
 */
#pragma once

#include "engine/scene/services/Installer.h"
#include "game/core/Game.h"

namespace fernwick {

class PlayerDamageController;

class PlayerDamageControllerInstaller final : public Installer {
public:
    static void Describe(Schema<PlayerDamageControllerInstaller>& schema);

private:
    void InstallBindings(Container& services) override;

    Ref<PlayerDamageController> _playerDamageController;
};

}  // namespace fernwick
