#include "game/progress/income/IncomeLogicInstaller.h"

namespace fernwick {

void IncomeLogicInstaller::Describe(Schema<IncomeLogicInstaller>& schema) {
    schema.Required("incomeLogic", &IncomeLogicInstaller::_incomeLogic);
}

void IncomeLogicInstaller::InstallBindings(Container& services) { services.Bind(_incomeLogic); }

}  // namespace fernwick
