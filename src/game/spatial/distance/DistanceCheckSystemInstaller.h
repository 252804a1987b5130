/*
 * Declares an installer that keeps a reference to a DistanceCheckSystem and overrides
 * InstallBindings, which is handed the service container.
 */
#pragma once

#include "engine/scene/services/Installer.h"
#include "game/spatial/distance/DistanceCheckSystem.h"

namespace fernwick {

class DistanceCheckSystemInstaller final : public Installer {
public:
    static void Describe(Schema<DistanceCheckSystemInstaller>& schema);

private:
    void InstallBindings(Container& services) override;

    Ref<DistanceCheckSystem> _distanceCheckSystem;
};

}  // namespace fernwick
