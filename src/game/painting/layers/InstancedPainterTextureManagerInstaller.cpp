#include "game/painting/layers/InstancedPainterTextureManagerInstaller.h"

namespace fernwick {

void InstancedPainterTextureManagerInstaller::Describe(Schema<InstancedPainterTextureManagerInstaller>& schema) {
    schema.Required("instancedPainterTextureManager",
                    &InstancedPainterTextureManagerInstaller::_instancedPainterTextureManager);
}

void InstancedPainterTextureManagerInstaller::InstallBindings(Container& services) {
    services.Bind(_instancedPainterTextureManager);
}

}  // namespace fernwick
