/*
 * Passes the on and off of the tool on to both the suction and its visible side, so that the two
 * start and stop together. Both references are declared as required and are used without a null
 * check.
 */
#include "game/painting/vacuum/VacuumCleanerAdapter.h"

#include "game/painting/vacuum/HandVacuumCleaner.h"
#include "game/painting/vacuum/VacuumCleaner.h"

namespace fernwick {

void VacuumCleanerAdapter::Describe(Schema<VacuumCleanerAdapter>& schema) {
    schema.Extends<ToolUseAdapter>()
        .Required("vacuumCleaner", &VacuumCleanerAdapter::_vacuumCleaner)
        .Required("handVacuumCleaner", &VacuumCleanerAdapter::_handVacuumCleaner)
        .Field("usingClip", &VacuumCleanerAdapter::_useClip);
}

void VacuumCleanerAdapter::SwitchOn() {
    _vacuumCleaner->StartVacuum();
    _handVacuumCleaner->StartVacuum();
}

void VacuumCleanerAdapter::SwitchOff() {
    _vacuumCleaner->StopVacuum();
    _handVacuumCleaner->StopVacuum();
}

}  // namespace fernwick
