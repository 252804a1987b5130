/*
 * Links the bin to the income: each disposal registers one TrashRemove, whichever piece it was.
 * Inject must have filled both references before Initialize subscribes.
 */
#include "game/messes/trash/TrashIncome.h"

#include "game/messes/trash/TrashCan.h"
#include "game/progress/income/IncomeLogic.h"

namespace fernwick {

void TrashIncome::Inject(Container& services) { services.Fill(_trashCan, _incomeLogic); }

void TrashIncome::Initialize() { _trashCan->OnTrashDisposed.Add(this, &TrashIncome::OnTrashDisposed); }

void TrashIncome::OnTrashDisposed(TrashHintableTarget&) { _incomeLogic->RegisterIncome(IncomeType::TrashRemove); }

}  // namespace fernwick
