/*
 * Binds the configured culling system in the container and initializes it in the same step, so
 * that it is ready when elements register.
 */
#include "game/spatial/culling/CullingGroupSystemInstaller.h"

namespace fernwick {

void CullingGroupSystemInstaller::Describe(Schema<CullingGroupSystemInstaller>& schema) {
    schema.Required("cullingGroupSystem", &CullingGroupSystemInstaller::_cullingGroupSystem);
}

void CullingGroupSystemInstaller::InstallBindings(Container& services) {
    services.Bind(_cullingGroupSystem);
    _cullingGroupSystem->Initialize();
}

}  // namespace fernwick
