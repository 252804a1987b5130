/*
 * Declares an installer that keeps a reference to one ObjectPooler and receives the service
 * container in InstallBindings.
 */
#pragma once

#include "engine/scene/services/Installer.h"
#include "game/pooling/effects/ObjectPooler.h"

namespace fernwick {

class ObjectPoolerInstaller final : public Installer {
public:
    static void Describe(Schema<ObjectPoolerInstaller>& schema);

private:
    void InstallBindings(Container& services) override;

    Ref<ObjectPooler> _objectPooler;
};

}  // namespace fernwick
