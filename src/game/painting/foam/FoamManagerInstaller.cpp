/*
 * Installs the scene's foam manager as a component bound under the name foamManager.
 */
#include "engine/scene/services/Installer.h"
#include "game/painting/foam/FoamManager.h"

namespace fernwick {

class FoamManagerInstaller final : public ComponentsInstaller<FoamManagerInstaller, Binds<"foamManager", FoamManager>> {
};

}  // namespace fernwick
