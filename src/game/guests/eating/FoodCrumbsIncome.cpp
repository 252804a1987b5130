/*
 * Subscribes to a class-wide crumb event and books one income entry per raise; Initialize and
 * Dispose must name the same object and handler, or the removal would not match what was added.
 */
#include "game/guests/eating/FoodCrumbsIncome.h"

#include "game/guests/eating/ActorFoodCrumblePoint.h"
#include "game/progress/income/IncomeLogic.h"

namespace fernwick {

void FoodCrumbsIncome::Inject(Container& services) { services.Fill(_incomeLogic); }

void FoodCrumbsIncome::Initialize() {
    ActorFoodCrumblePoint::OnAnyCrumbsCleared().Add(this, &FoodCrumbsIncome::OnCrumbsCleared);
}

void FoodCrumbsIncome::Dispose() {
    ActorFoodCrumblePoint::OnAnyCrumbsCleared().Remove(this, &FoodCrumbsIncome::OnCrumbsCleared);
}

void FoodCrumbsIncome::OnCrumbsCleared() { _incomeLogic->RegisterIncome(IncomeType::CrumbeRemove); }

}  // namespace fernwick
