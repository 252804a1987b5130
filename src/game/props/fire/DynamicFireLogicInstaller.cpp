/*
 * Names the setting "dynamicFireLogic" for the component to bind, and leaves the rest to
 * `ComponentsInstaller`.
 */
#include "engine/scene/services/Installer.h"
#include "game/props/fire/DynamicFireLogic.h"

namespace fernwick {

class DynamicFireLogicInstaller final
    : public ComponentsInstaller<DynamicFireLogicInstaller, Binds<"dynamicFireLogic", DynamicFireLogic>> {};

}  // namespace fernwick
