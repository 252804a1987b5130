#include "game/spatial/distance/DistanceCheckSystemInstaller.h"

namespace fernwick {

void DistanceCheckSystemInstaller::Describe(Schema<DistanceCheckSystemInstaller>& schema) {
    schema.Required("distanceCheckSystem", &DistanceCheckSystemInstaller::_distanceCheckSystem);
}

void DistanceCheckSystemInstaller::InstallBindings(Container& services) { services.Bind(_distanceCheckSystem); }

}  // namespace fernwick
