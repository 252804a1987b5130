/*
 * Binds a DynamicActivationZoneLogic under the name "dynamicActivationZoneLogic" through the
 * installer template, adding no code of its own.
 */
#include "engine/scene/services/Installer.h"
#include "game/spatial/activity/DynamicActivationZoneLogic.h"

namespace fernwick {

class DynamicActivationZoneLogicInstaller final
    : public ComponentsInstaller<DynamicActivationZoneLogicInstaller,
                                 Binds<"dynamicActivationZoneLogic", DynamicActivationZoneLogic>> {};

}  // namespace fernwick
