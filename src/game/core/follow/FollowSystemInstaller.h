/*
 * Declares an installer that keeps a reference to a `FollowSystem` and joins in the binding
 * through its `InstallBindings` override.
 */
#pragma once

#include "engine/scene/services/Installer.h"
#include "game/core/follow/FollowSystem.h"

namespace fernwick {

class FollowSystemInstaller final : public Installer {
public:
    static void Describe(Schema<FollowSystemInstaller>& schema);

private:
    void InstallBindings(Container& services) override;

    Ref<FollowSystem> _followSystem;
};

}  // namespace fernwick
