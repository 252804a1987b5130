/*
 * Puts the referenced GrabHistory into the service container, from which components can then fill
 * their own references to it.
 */
#pragma once

#include "engine/scene/services/Installer.h"
#include "game/grab/hand/GrabHistory.h"

namespace fernwick {

class GrabHistoryInstaller final : public Installer {
public:
    static void Describe(Schema<GrabHistoryInstaller>& schema);

private:
    void InstallBindings(Container& services) override { services.Bind(_grabHistory); }

    Ref<GrabHistory> _grabHistory;
};

}  // namespace fernwick
