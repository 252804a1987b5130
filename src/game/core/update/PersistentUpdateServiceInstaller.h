/*
 * Declares an installer that holds a reference to a `PersistentUpdateService` and has a container
 * to put its bindings in.
 */
#pragma once

#include "engine/scene/services/Installer.h"
#include "game/core/update/PersistentUpdateService.h"

namespace fernwick {

class PersistentUpdateServiceInstaller final : public Installer {
public:
    static void Describe(Schema<PersistentUpdateServiceInstaller>& schema);

private:
    void InstallBindings(Container& services) override;

    Ref<PersistentUpdateService> _persistentUpdateService;
};

}  // namespace fernwick
