#include "game/props/fire/DynamicFireLogicInstaller.h"

namespace fernwick {

void DynamicFireLogicInstaller::Describe(Schema<DynamicFireLogicInstaller>& schema) {
    schema.Required("dynamicFireLogic", &DynamicFireLogicInstaller::_dynamicFireLogic);
}

void DynamicFireLogicInstaller::InstallBindings(Container& services) { services.Bind(_dynamicFireLogic); }

}  // namespace fernwick
