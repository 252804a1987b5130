/*
 * Registers DirtyPlate income each time the manager raises OnAnyPlateCleaned.
 */
#include "game/messes/plates/PlateIncome.h"

#include "game/messes/plates/DirtyPlatesManager.h"
#include "game/progress/income/IncomeLogic.h"

namespace fernwick {

void PlateIncome::Inject(Container& services) {
    _dirtyPlatesManager = services.TryResolve<DirtyPlatesManager>();
    services.Fill(_incomeLogic);
}

void PlateIncome::Initialize() {
    // The manager is resolved as optional; without one, nothing is subscribed and no plate pays.
    if (_dirtyPlatesManager) _dirtyPlatesManager->OnAnyPlateCleaned.Add(this, &PlateIncome::OnAnyPlateCleaned);
}

void PlateIncome::OnAnyPlateCleaned() { _incomeLogic->RegisterIncome(IncomeType::DirtyPlate); }

}  // namespace fernwick
