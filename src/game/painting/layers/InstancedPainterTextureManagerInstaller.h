/*
 * Declares an installer that keeps one reference to an `InstancedPainterTextureManager` and
 * overrides `InstallBindings`, which is handed the service container.
 */
#pragma once

#include "engine/scene/services/Installer.h"
#include "game/painting/layers/InstancedPainterTextureManager.h"

namespace fernwick {

class InstancedPainterTextureManagerInstaller final : public Installer {
public:
    static void Describe(Schema<InstancedPainterTextureManagerInstaller>& schema);

private:
    void InstallBindings(Container& services) override;

    Ref<InstancedPainterTextureManager> _instancedPainterTextureManager;
};

}  // namespace fernwick
