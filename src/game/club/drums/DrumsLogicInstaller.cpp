/*
 * Declares, through template arguments alone, an installer pairing "drumsLogic" with DrumsLogic.
 */
#include "engine/scene/services/Installer.h"
#include "game/club/drums/Drum.h"

namespace fernwick {

class DrumsLogicInstaller final : public ComponentsInstaller<DrumsLogicInstaller, Binds<"drumsLogic", DrumsLogic>> {};

}  // namespace fernwick
