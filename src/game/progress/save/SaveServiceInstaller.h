/*
 * Makes the save service available to a scene's other objects through the container that it is
 * given.
 */
#pragma once

#include "engine/scene/services/Installer.h"
#include "game/progress/save/SaveService.h"

namespace fernwick {

class SaveServiceInstaller final : public Installer {
public:
    static void Describe(Schema<SaveServiceInstaller>& schema);

private:
    void InstallBindings(Container& services) override;
};

}  // namespace fernwick
