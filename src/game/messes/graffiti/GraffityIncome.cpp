/*
 * Registers one GraffityClean income each time a graffito raises OnPainted. Initialize subscribes
 * to the list that GraffityLogic fills in Awake, so Awake has to come first.
 */
#include "game/messes/graffiti/GraffityIncome.h"

#include "game/messes/graffiti/GraffityLogic.h"
#include "game/progress/income/IncomeLogic.h"

namespace fernwick {

void GraffityIncome::Inject(Container& services) { services.Fill(_graffityLogic, _incomeLogic); }

void GraffityIncome::Initialize() {
    for (Graffity* graffity : _graffityLogic->Graffities()) graffity->OnPainted.Add(this, &GraffityIncome::OnPainted);
}

void GraffityIncome::OnPainted() { _incomeLogic->RegisterIncome(IncomeType::GraffityClean); }

}  // namespace fernwick
