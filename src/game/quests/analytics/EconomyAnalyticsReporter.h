#pragma once

#include "engine/scene/services/Service.h"
#include "game/core/Game.h"
#include "game/core/enums/IncomeType.h"
#include "game/progress/offers/IToolItem.h"

namespace fernwick {

class IncomeLogic;
class MobileCustomAnalytics;
class Quest;
class QuestSystem;
class ToolItemsLogic;

/// Tells the publisher what the player earns, quests' rewards among it, and buys.
class EconomyAnalyticsReporter final : public Service {
private:
    void Inject(Container& services) override;
    void Initialize() override;
    void Dispose() override;
    void OnIncomeRegistered(IncomeType type);
    void OnToolPurchased(const IToolItem& item);
    void OnQuestRewardGranted(Quest& quest);

    Ref<IncomeLogic> _incomeLogic;
    Ref<ToolItemsLogic> _toolItemsLogic;
    Ref<QuestSystem> _questSystem;  ///< Optional.
    Ref<MobileCustomAnalytics> _analytics;
};

}  // namespace fernwick
