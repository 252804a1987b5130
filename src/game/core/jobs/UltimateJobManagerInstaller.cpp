/*
 * Pairs the name "instance" with `UltimateJobManager` and leaves the rest to
 * `ComponentsInstaller`.
 */
#include "engine/scene/services/Installer.h"
#include "game/core/jobs/UltimateJobManager.h"

namespace fernwick {

class UltimateJobManagerInstaller final
    : public ComponentsInstaller<UltimateJobManagerInstaller, Binds<"instance", UltimateJobManager>> {};

}  // namespace fernwick
