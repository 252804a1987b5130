/*
 * Declares the installer that offers `PopupsLogic` as a service, tied to the name "popupsLogic".
 */
#include "engine/scene/services/Installer.h"
#include "game/hud/notices/PopupsLogic.h"

namespace fernwick {

class PopupsLogicInstaller final : public ComponentsInstaller<PopupsLogicInstaller, Binds<"popupsLogic", PopupsLogic>> {
};

}  // namespace fernwick
