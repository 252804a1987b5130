/*
 * Declares an installer that holds a reference to an EyesOverlayEffector and overrides the hook in
 * which services are bound.
 */
#pragma once

#include "engine/scene/services/Installer.h"
#include "game/core/Game.h"

namespace fernwick {

class EyesOverlayEffector;

class EyesOverlayEffectorInstaller final : public Installer {
public:
    static void Describe(Schema<EyesOverlayEffectorInstaller>& schema);

private:
    void InstallBindings(Container& services) override;

    Ref<EyesOverlayEffector> _eyesOverlayEffector;
};

}  // namespace fernwick
