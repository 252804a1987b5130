/*
 * Hands one referenced ActorsContainer to the service container, so that code resolving that type
 * shares the same list of actors.
 */
#pragma once

#include "engine/scene/services/Installer.h"
#include "game/actors/registry/ActorsContainer.h"

namespace fernwick {

class ActorsContainerInstaller final : public Installer {
public:
    static void Describe(Schema<ActorsContainerInstaller>& schema);

private:
    void InstallBindings(Container& services) override { services.Bind(_actorsContainer); }

    Ref<ActorsContainer> _actorsContainer;
};

}  // namespace fernwick
