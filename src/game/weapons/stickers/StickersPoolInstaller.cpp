/*
 * Installs the StickersPool, bound as stickersPool, as a service for components to inject.
 */
#include "engine/scene/services/Installer.h"
#include "game/weapons/stickers/StickersPool.h"

namespace fernwick {

class StickersPoolInstaller final
    : public ComponentsInstaller<StickersPoolInstaller, Binds<"stickersPool", StickersPool>> {};

}  // namespace fernwick
