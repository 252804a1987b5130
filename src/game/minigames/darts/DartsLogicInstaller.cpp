/*
 * Binds DartsLogic for injection through ComponentsInstaller, under the name "dartsLogic".
 */
#include "engine/scene/services/Installer.h"
#include "game/minigames/darts/DartsLogic.h"

namespace fernwick {

class DartsLogicInstaller final : public ComponentsInstaller<DartsLogicInstaller, Binds<"dartsLogic", DartsLogic>> {};

}  // namespace fernwick
