/*
 * Pairs the name "followSystem" with `FollowSystem` and leaves the rest to `ComponentsInstaller`.
 */
#include "engine/scene/services/Installer.h"
#include "game/core/follow/FollowSystem.h"

namespace fernwick {

class FollowSystemInstaller final
    : public ComponentsInstaller<FollowSystemInstaller, Binds<"followSystem", FollowSystem>> {};

}  // namespace fernwick
