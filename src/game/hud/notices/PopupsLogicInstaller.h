/*
 * Declares an installer that holds a reference to a `PopupsLogic` and adds its bindings to the
 * service container itself.
 */
#pragma once

#include "engine/scene/services/Installer.h"
#include "game/core/Game.h"

namespace fernwick {

class PopupsLogic;

class PopupsLogicInstaller final : public Installer {
public:
    static void Describe(Schema<PopupsLogicInstaller>& schema);

private:
    void InstallBindings(Container& services) override;

    Ref<PopupsLogic> _popupsLogic;
};

}  // namespace fernwick
