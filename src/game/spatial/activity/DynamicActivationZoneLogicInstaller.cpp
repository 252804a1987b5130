#include "game/spatial/activity/DynamicActivationZoneLogicInstaller.h"

namespace fernwick {

void DynamicActivationZoneLogicInstaller::Describe(Schema<DynamicActivationZoneLogicInstaller>& schema) {
    schema.Required("dynamicActivationZoneLogic", &DynamicActivationZoneLogicInstaller::_dynamicActivationZoneLogic);
}

void DynamicActivationZoneLogicInstaller::InstallBindings(Container& services) {
    services.Bind(_dynamicActivationZoneLogic);
}

}  // namespace fernwick
