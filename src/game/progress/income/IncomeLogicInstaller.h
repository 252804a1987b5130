/*
 * Installer for the income logic, with a schema and a binding step around the one reference it
 * holds.
 */
#pragma once

#include "engine/scene/services/Installer.h"
#include "game/progress/income/IncomeLogic.h"

namespace fernwick {

class IncomeLogicInstaller final : public Installer {
public:
    static void Describe(Schema<IncomeLogicInstaller>& schema);

private:
    void InstallBindings(Container& services) override;

    Ref<IncomeLogic> _incomeLogic;
};

}  // namespace fernwick
