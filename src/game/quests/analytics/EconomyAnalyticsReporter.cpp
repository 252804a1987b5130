/*
 * Turns income, tool purchases and quest rewards into analytics calls. Inject has to come before
 * Initialize, which subscribes to the events, and Dispose takes the same subscriptions off again.
 * The handlers keep nothing between events: each passes its own on at once.
 */
#include "game/quests/analytics/EconomyAnalyticsReporter.h"

#include "game/progress/income/IncomeLogic.h"
#include "game/progress/offers/ToolItemsLogic.h"
#include "game/publisher/analytics/MobileCustomAnalytics.h"
#include "game/quests/core/Quest.h"
#include "game/quests/core/QuestSystem.h"

namespace fernwick {

void EconomyAnalyticsReporter::Inject(Container& services) {
    services.Fill(_incomeLogic, _toolItemsLogic, _analytics);
    // May come back null, so both Initialize and Dispose check it before use; the services filled
    // above are used unchecked.
    _questSystem = services.TryResolve<QuestSystem>();
}

void EconomyAnalyticsReporter::Initialize() {
    _incomeLogic->OnIncomeRegistered.Add(this, &EconomyAnalyticsReporter::OnIncomeRegistered);
    _toolItemsLogic->OnToolPurchased.Add(this, &EconomyAnalyticsReporter::OnToolPurchased);
    if (_questSystem) _questSystem->OnQuestRewardGranted.Add(this, &EconomyAnalyticsReporter::OnQuestRewardGranted);
}

void EconomyAnalyticsReporter::Dispose() {
    _incomeLogic->OnIncomeRegistered.RemoveAll(this);
    _toolItemsLogic->OnToolPurchased.RemoveAll(this);
    if (_questSystem) _questSystem->OnQuestRewardGranted.RemoveAll(this);
}

// Raised once the reward is in the balance.
void EconomyAnalyticsReporter::OnQuestRewardGranted(Quest& quest) {
    _analytics->SendIncomeEvent(quest.QuestId(), quest.Data().MoneyReward);
}

void EconomyAnalyticsReporter::OnIncomeRegistered(IncomeType type) {
    const Asset<IncomePanelData> income = _incomeLogic->GetIncomePanelData(type);
    // Income without panel data, or priced at zero or less, sends nothing; a price of 250 sends
    // the type's name with 250.
    if (income && income->price > 0) _analytics->SendIncomeEvent(EnumName(type), income->price);
}

void EconomyAnalyticsReporter::OnToolPurchased(const IToolItem& item) {
    _analytics->SendPurchasedItemEvent(item.ToolId());
}

}  // namespace fernwick
