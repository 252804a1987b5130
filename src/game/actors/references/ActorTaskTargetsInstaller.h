/*
 * Declares an installer that keeps a reference to an `ActorTaskTargets` and overrides
 * `InstallBindings`, which receives the service container.
 */
#pragma once

#include "engine/scene/services/Installer.h"
#include "game/core/Game.h"

namespace fernwick {

class ActorTaskTargets;

class ActorTaskTargetsInstaller final : public Installer {
public:
    static void Describe(Schema<ActorTaskTargetsInstaller>& schema);

private:
    void InstallBindings(Container& services) override;

    Ref<ActorTaskTargets> _actorTaskTargets;
};

}  // namespace fernwick
