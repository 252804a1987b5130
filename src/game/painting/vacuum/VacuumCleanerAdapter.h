#pragma once

#include "game/painting/tools/ToolUseAdapter.h"

namespace fernwick {

class HandVacuumCleaner;
class VacuumCleaner;

/// Puts the hand vacuum on the use button: the suction and its show run while it is held down.
class VacuumCleanerAdapter final : public ToolUseAdapter {
public:
    static void Describe(Schema<VacuumCleanerAdapter>& schema);

private:
    void SwitchOn() override;
    void SwitchOff() override;

    Ref<VacuumCleaner> _vacuumCleaner;
    Ref<HandVacuumCleaner> _handVacuumCleaner;
};

}  // namespace fernwick
