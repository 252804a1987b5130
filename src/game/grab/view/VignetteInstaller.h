/*
 * Binds the Vignette it refers to into a service container, from which other code can then resolve
 * it.
 */
#pragma once

#include "engine/scene/services/Installer.h"
#include "game/grab/view/Vignette.h"

namespace fernwick {

class VignetteInstaller final : public Installer {
public:
    static void Describe(Schema<VignetteInstaller>& schema);

private:
    void InstallBindings(Container& services) override { services.Bind(_vignette); }

    Ref<Vignette> _vignette;
};

}  // namespace fernwick
