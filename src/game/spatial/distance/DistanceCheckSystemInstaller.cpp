/*
 * The empty body suffices: the base's template arguments pair one name with the
 * DistanceCheckSystem type.
 */
#include "engine/scene/services/Installer.h"
#include "game/spatial/distance/DistanceCheckSystem.h"

namespace fernwick {

class DistanceCheckSystemInstaller final
    : public ComponentsInstaller<DistanceCheckSystemInstaller, Binds<"distanceCheckSystem", DistanceCheckSystem>> {};

}  // namespace fernwick
