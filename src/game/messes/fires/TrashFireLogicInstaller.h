/*
 * Declares the installer that takes the fire logic from the scene's data and offers it to other
 * services.
 */
#pragma once

#include "engine/scene/services/Installer.h"
#include "game/messes/fires/TrashFireLogic.h"

namespace fernwick {

class TrashFireLogicInstaller final : public Installer {
public:
    static void Describe(Schema<TrashFireLogicInstaller>& schema);

private:
    void InstallBindings(Container& services) override;

    Ref<TrashFireLogic> _trashFireLogic;
};

}  // namespace fernwick
