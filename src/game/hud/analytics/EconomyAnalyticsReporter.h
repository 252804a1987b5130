/*
 * Declares a service with nothing public of its own but what it inherits: its hooks bind the two
 * handlers to events, and those do the reporting.
 */
#pragma once

#include "engine/scene/services/Service.h"
#include "game/core/Game.h"
#include "game/core/enums/IncomeType.h"
#include "game/progress/offers/IToolItem.h"

namespace fernwick {

class IncomeLogic;
class MobileCustomAnalytics;
class ToolItemsLogic;

/// Tells the publisher what the player earns and buys.
class EconomyAnalyticsReporter final : public Service {
private:
    void Inject(Container& services) override;
    void Initialize() override;
    void Dispose() override;
    void OnIncomeRegistered(IncomeType type);
    void OnToolPurchased(const IToolItem& item);

    // `Inject` fills all three, and `Initialize` relies on them unchecked.
    Ref<IncomeLogic> _incomeLogic;
    Ref<ToolItemsLogic> _toolItemsLogic;
    Ref<MobileCustomAnalytics> _analytics;
};

}  // namespace fernwick
