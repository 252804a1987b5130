/*
 * Hands the container the SmallTrashLogic that its one field refers to, so that other services can
 * be given it.
 */
#pragma once

#include "engine/scene/services/Installer.h"
#include "game/messes/trash/SmallTrashLogic.h"

namespace fernwick {

class SmallTrashLogicInstaller final : public Installer {
public:
    static void Describe(Schema<SmallTrashLogicInstaller>& schema);

private:
    void InstallBindings(Container& services) override { services.Bind(_smallTrashLogic); }

    Ref<SmallTrashLogic> _smallTrashLogic;
};

}  // namespace fernwick
