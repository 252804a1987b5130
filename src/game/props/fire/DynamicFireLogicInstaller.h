/*
 * Declares an installer that holds a reference to one `DynamicFireLogic` and has its own step for
 * binding into the container.
 */
#pragma once

#include "engine/scene/services/Installer.h"
#include "game/props/fire/DynamicFireLogic.h"

namespace fernwick {

class DynamicFireLogicInstaller final : public Installer {
public:
    static void Describe(Schema<DynamicFireLogicInstaller>& schema);

private:
    void InstallBindings(Container& services) override;

    Ref<DynamicFireLogic> _dynamicFireLogic;
};

}  // namespace fernwick
