/*
 * Declares an installer that holds a reference to a FireAffectCreator and takes part in filling
 * the service container.
 */
#pragma once

#include "engine/scene/services/Installer.h"
#include "game/props/fire/FireAffectCreator.h"

namespace fernwick {

class FireAffectCreatorInstaller final : public Installer {
public:
    static void Describe(Schema<FireAffectCreatorInstaller>& schema);

private:
    void InstallBindings(Container& services) override;

    Ref<FireAffectCreator> _fireAffectCreator;
};

}  // namespace fernwick
