/*
 * Declares the installer that puts a DirtsLogic, set on the component itself, into the container
 * of services.
 */
#pragma once

#include "engine/scene/services/Installer.h"
#include "game/messes/dirt/DirtsLogic.h"

namespace fernwick {

class DirtsLogicInstaller final : public Installer {
public:
    static void Describe(Schema<DirtsLogicInstaller>& schema);

private:
    void InstallBindings(Container& services) override;

    Ref<DirtsLogic> _dirtsLogic;
};

}  // namespace fernwick
