/*
 * Installer for the day-change logic, with a schema and a binding step around the one reference it
 * holds.
 */
#pragma once

#include "engine/scene/services/Installer.h"
#include "game/progress/day/NextDayLaunchLogic.h"

namespace fernwick {

class NextDayLaunchLogicInstaller final : public Installer {
public:
    static void Describe(Schema<NextDayLaunchLogicInstaller>& schema);

private:
    void InstallBindings(Container& services) override;

    Ref<NextDayLaunchLogic> _nextDayLaunchLogic;
};

}  // namespace fernwick
