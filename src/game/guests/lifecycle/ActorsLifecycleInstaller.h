/*
 * Declares an installer that holds one ActorsLifecycle reference and takes part in installing the
 * container's bindings.
 */
#pragma once

#include "engine/scene/services/Installer.h"
#include "game/core/Game.h"

namespace fernwick {

class ActorsLifecycle;

class ActorsLifecycleInstaller final : public Installer {
public:
    static void Describe(Schema<ActorsLifecycleInstaller>& schema);

private:
    void InstallBindings(Container& services) override;

    Ref<ActorsLifecycle> actorsLifecycle;
};

}  // namespace fernwick
