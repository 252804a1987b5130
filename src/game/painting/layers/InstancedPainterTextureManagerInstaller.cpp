/*
 * Binds `InstancedPainterTextureManager` under the name "instancedPainterTextureManager" by way of
 * the `ComponentsInstaller` base, and adds no code of its own.
 */
#include "engine/scene/services/Installer.h"
#include "game/painting/layers/InstancedPainterTextureManager.h"

namespace fernwick {

class InstancedPainterTextureManagerInstaller final
    : public ComponentsInstaller<InstancedPainterTextureManagerInstaller,
                                 Binds<"instancedPainterTextureManager", InstancedPainterTextureManager>> {};

}  // namespace fernwick
