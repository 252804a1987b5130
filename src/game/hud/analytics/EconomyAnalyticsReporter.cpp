/*
 * Passes registered income and bought tools on to the analytics, from `Initialize` until
 * `Dispose`.
 */
#include "game/hud/analytics/EconomyAnalyticsReporter.h"

#include "game/progress/income/IncomeLogic.h"
#include "game/progress/offers/ToolItemsLogic.h"
#include "game/publisher/analytics/MobileCustomAnalytics.h"

namespace fernwick {

void EconomyAnalyticsReporter::Inject(Container& services) { services.Fill(_incomeLogic, _toolItemsLogic, _analytics); }

void EconomyAnalyticsReporter::Initialize() {
    _incomeLogic->OnIncomeRegistered.Add(this, &EconomyAnalyticsReporter::OnIncomeRegistered);
    _toolItemsLogic->OnToolPurchased.Add(this, &EconomyAnalyticsReporter::OnToolPurchased);
}

// Both events belong to other objects, so the handlers are taken off here lest they call a
// reporter that is gone.
void EconomyAnalyticsReporter::Dispose() {
    _incomeLogic->OnIncomeRegistered.RemoveAll(this);
    _toolItemsLogic->OnToolPurchased.RemoveAll(this);
}

void EconomyAnalyticsReporter::OnIncomeRegistered(IncomeType type) {
    const Asset<IncomePanelData> income = _incomeLogic->GetIncomePanelData(type);
    // Income without panel data, or with a price of zero or less, is left out: 0 sends nothing, 1
    // is sent.
    if (income && income->price > 0) _analytics->SendIncomeEvent(EnumName(type), income->price);
}

void EconomyAnalyticsReporter::OnToolPurchased(const IToolItem& item) {
    _analytics->SendPurchasedItemEvent(item.ToolId());
}

}  // namespace fernwick
