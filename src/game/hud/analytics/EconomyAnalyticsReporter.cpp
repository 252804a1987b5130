#include "game/hud/analytics/EconomyAnalyticsReporter.h"

#include "game/progress/income/IncomeLogic.h"
#include "game/publisher/analytics/MobileCustomAnalytics.h"

namespace fernwick {

void EconomyAnalyticsReporter::Inject(Container& services) { services.Fill(_incomeLogic, _analytics); }

void EconomyAnalyticsReporter::Initialize() {
    _incomeLogic->OnIncomeRegistered.Add(this, &EconomyAnalyticsReporter::OnIncomeRegistered);
}

void EconomyAnalyticsReporter::Dispose() { _incomeLogic->OnIncomeRegistered.RemoveAll(this); }

void EconomyAnalyticsReporter::OnIncomeRegistered(IncomeType type) {
    const Asset<IncomePanelData> income = _incomeLogic->GetIncomePanelData(type);
    if (income && income->price > 0) _analytics->SendIncomeEvent(EnumName(type), income->price);
}

}  // namespace fernwick
