/*
 * Binds the income logic as a service, read from the setting named "incomeLogic".
 */
#include "engine/scene/services/Installer.h"
#include "game/progress/income/IncomeLogic.h"

namespace fernwick {

class IncomeLogicInstaller final : public ComponentsInstaller<IncomeLogicInstaller, Binds<"incomeLogic", IncomeLogic>> {
};

}  // namespace fernwick
