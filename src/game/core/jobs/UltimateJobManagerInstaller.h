/*
 * Declares an installer that keeps a reference to an `UltimateJobManager` and joins in the binding
 * through its `InstallBindings` override.
 */
#pragma once

#include "engine/scene/services/Installer.h"
#include "game/core/jobs/UltimateJobManager.h"

namespace fernwick {

class UltimateJobManagerInstaller final : public Installer {
public:
    static void Describe(Schema<UltimateJobManagerInstaller>& schema);

private:
    void InstallBindings(Container& services) override;

    Ref<UltimateJobManager> _instance;
};

}  // namespace fernwick
