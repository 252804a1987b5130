/*
 * Declares the installer that binds GyphnoFrog under "gyphnoFrog"; its behaviour comes from
 * ComponentsInstaller.
 */
#include "engine/scene/services/Installer.h"
#include "game/weapons/frog/GyphnoFrog.h"

namespace fernwick {

class GyphnoFrogInstaller final : public ComponentsInstaller<GyphnoFrogInstaller, Binds<"gyphnoFrog", GyphnoFrog>> {};

}  // namespace fernwick
