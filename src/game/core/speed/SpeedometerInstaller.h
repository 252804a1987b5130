/*
 * Declares an installer that holds a reference to a `SpeedometerSystem` and has a container to put
 * its bindings in.
 */
#pragma once

#include "engine/scene/services/Installer.h"
#include "game/core/speed/SpeedometerSystem.h"

namespace fernwick {

class SpeedometerInstaller final : public Installer {
public:
    static void Describe(Schema<SpeedometerInstaller>& schema);

private:
    void InstallBindings(Container& services) override;

    Ref<SpeedometerSystem> _speedometerSystem;
};

}  // namespace fernwick
