/*
 * Declares an installer that keeps a reference to a DrumsLogic and overrides InstallBindings to
 * work on the container.
 */
#pragma once

#include "engine/scene/services/Installer.h"
#include "game/core/Game.h"

namespace fernwick {

class DrumsLogic;

class DrumsLogicInstaller final : public Installer {
public:
    static void Describe(Schema<DrumsLogicInstaller>& schema);

private:
    void InstallBindings(Container& services) override;

    Ref<DrumsLogic> _drumsLogic;
};

}  // namespace fernwick
