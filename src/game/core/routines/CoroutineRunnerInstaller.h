/*
 * Declares an installer that keeps a reference to a `CoroutineRunner` and joins in the binding
 * through its `InstallBindings` override.
 */
#pragma once

#include "engine/scene/services/Installer.h"
#include "game/core/routines/CoroutineRunner.h"

namespace fernwick {

class CoroutineRunnerInstaller final : public Installer {
public:
    static void Describe(Schema<CoroutineRunnerInstaller>& schema);

private:
    void InstallBindings(Container& services) override;

    Ref<CoroutineRunner> _coroutineRunner;
};

}  // namespace fernwick
