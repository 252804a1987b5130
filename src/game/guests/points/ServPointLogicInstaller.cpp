#include "engine/scene/services/Installer.h"
#include "game/guests/points/ServPointLogic.h"

namespace fernwick {

class ServPointLogicInstaller final
    : public ComponentsInstaller<ServPointLogicInstaller, Binds<"servPointLogic", ServPointLogic>> {};

}  // namespace fernwick
