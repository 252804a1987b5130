/*
 * Declares an installer that keeps a reference to one query factory and overrides
 * `InstallBindings`, which receives the service container.
 */
#pragma once

#include "engine/scene/services/Installer.h"
#include "game/spatial/queries/AsyncPhysicsQueryFactory.h"

namespace fernwick {

class AsyncPhysicsQueryFactoryInstaller final : public Installer {
public:
    static void Describe(Schema<AsyncPhysicsQueryFactoryInstaller>& schema);

private:
    void InstallBindings(Container& services) override;

    Ref<AsyncPhysicsQueryFactory> _asyncPhysicsQueryFactory;
};

}  // namespace fernwick
