/*
 * Binds a SmallTrashLogic under the name "smallTrashLogic", leaving the work to the
 * ComponentsInstaller template.
 */
#include "engine/scene/services/Installer.h"
#include "game/messes/trash/SmallTrashLogic.h"

namespace fernwick {

class SmallTrashLogicInstaller final
    : public ComponentsInstaller<SmallTrashLogicInstaller, Binds<"smallTrashLogic", SmallTrashLogic>> {};

}  // namespace fernwick
