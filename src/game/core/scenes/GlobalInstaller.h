#pragma once

#include "engine/scene/Prefab.h"
#include "engine/scene/services/Installer.h"
#include "game/core/Game.h"

namespace fernwick {

/// Binds the services that last for the whole run, and sets every `IGlobalInitializable` going.
class GlobalInstaller final : public Installer {
public:
    static void Describe(Schema<GlobalInstaller>& schema);

private:
    void InstallBindings(Container& services) override;

    Asset<Prefab> _sceneLoadingServicePrefab;
};

}  // namespace fernwick
