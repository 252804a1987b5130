#include "game/messes/pipes/PipeIncome.h"

#include "game/messes/pipes/ToiletWaterSystem.h"
#include "game/progress/income/IncomeLogic.h"

namespace fernwick {

void PipeIncome::Inject(Container& services) { services.Fill(_incomeLogic); }

// The pipe's event outlives the club's scene, so the day's income leaves it with the day.
void PipeIncome::Initialize() { ToiletWaterSystem::OnAnyTubeFixed.Add(this, &PipeIncome::OnAnyTubeFixed); }

void PipeIncome::Dispose() { ToiletWaterSystem::OnAnyTubeFixed.RemoveAll(this); }

void PipeIncome::OnAnyTubeFixed() { _incomeLogic->RegisterIncome(IncomeType::WaterFlowSystemFix); }

}  // namespace fernwick
