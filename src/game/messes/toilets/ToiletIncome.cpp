#include "game/messes/toilets/ToiletIncome.h"

#include "game/messes/toilets/Toilet.h"
#include "game/progress/income/IncomeLogic.h"

namespace fernwick {

void ToiletIncome::Inject(Container& services) { services.Fill(_incomeLogic); }

// The toilets' event outlives the club's scene, so the day's income leaves it with the day.
void ToiletIncome::Initialize() { Toilet::OnAnyCleaned.Add(this, &ToiletIncome::OnAnyCleaned); }

void ToiletIncome::Dispose() { Toilet::OnAnyCleaned.RemoveAll(this); }

// A clean bowl pays as the mess that was in it.
void ToiletIncome::OnAnyCleaned() { _incomeLogic->RegisterIncome(IncomeType::DirtCleanPoop); }

}  // namespace fernwick
