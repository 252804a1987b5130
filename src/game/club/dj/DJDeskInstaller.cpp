/*
 * Binds the DJDesk held in "djDesk" for the scene's services.
 */
#include "engine/scene/services/Installer.h"
#include "game/club/dj/DJDesk.h"

namespace fernwick {

class DJDeskInstaller final : public ComponentsInstaller<DJDeskInstaller, Binds<"djDesk", DJDesk>> {};

}  // namespace fernwick
