/*
 * Declares the installer that puts one GraffityLogic, set through its schema, and the matching
 * income service into the container.
 */
#pragma once

#include "engine/scene/services/Installer.h"
#include "game/messes/graffiti/GraffityLogic.h"

namespace fernwick {

class GraffityLogicInstaller final : public Installer {
public:
    static void Describe(Schema<GraffityLogicInstaller>& schema);

private:
    void InstallBindings(Container& services) override;

    Ref<GraffityLogic> _graffityLogic;
};

}  // namespace fernwick
