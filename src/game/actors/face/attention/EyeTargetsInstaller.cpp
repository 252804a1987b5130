/*
 * Names `EyeTargets`, under the key `eyeTargets`, as what this installer binds.
 */
#include "engine/scene/services/Installer.h"
#include "game/actors/eyetargets/EyeTargets.h"

namespace fernwick {

class EyeTargetsInstaller final : public ComponentsInstaller<EyeTargetsInstaller, Binds<"eyeTargets", EyeTargets>> {};

}  // namespace fernwick
