/*
 * Hooks onto the put-out event of each bin, inside the restroom and out, and books one
 * extinguishing income whenever that event fires, so nothing here keeps count of the bins already
 * paid.
 */
#include "game/messes/fires/TrashFireIncome.h"

#include "game/messes/fires/TrashFireLogic.h"
#include "game/progress/income/IncomeLogic.h"

namespace fernwick {

void TrashFireIncome::Inject(Container& services) { services.Fill(_trashFireLogic, _incomeLogic); }

void TrashFireIncome::Initialize() {
    for (TrashFire* fire : _trashFireLogic->TrashFires()) fire->OnClear.Add(this, &TrashFireIncome::OnClear);
    for (TrashFire* fire : _trashFireLogic->OtherTrashFires()) fire->OnClear.Add(this, &TrashFireIncome::OnClear);
}

void TrashFireIncome::OnClear() { _incomeLogic->RegisterIncome(IncomeType::FireExtinguishe); }

}  // namespace fernwick
