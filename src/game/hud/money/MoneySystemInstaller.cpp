#include "game/hud/money/MoneySystemInstaller.h"

namespace fernwick {

void MoneySystemInstaller::Describe(Schema<MoneySystemInstaller>& schema) {
    schema.Required("moneySystem", &MoneySystemInstaller::_moneySystem)
        .Required("moneyCounter", &MoneySystemInstaller::_moneyCounter);
}

void MoneySystemInstaller::InstallBindings(Container& services) {
    services.Bind(_moneySystem);
    services.Bind(_moneyCounter);
}

}  // namespace fernwick
