/*
 * Declares an installer that holds a reference to the `EyeTargets` registry and overrides the step
 * that receives the container.
 */
#pragma once

#include "engine/scene/services/Installer.h"
#include "game/actors/eyetargets/EyeTargets.h"

namespace fernwick {

class EyeTargetsInstaller final : public Installer {
public:
    static void Describe(Schema<EyeTargetsInstaller>& schema);

private:
    void InstallBindings(Container& services) override;

    Ref<EyeTargets> _eyeTargets;
};

}  // namespace fernwick
