#pragma once

#include "engine/scene/services/Service.h"
#include "game/core/Game.h"
#include "game/core/enums/IncomeType.h"

namespace fernwick {

class IncomeLogic;
class MobileCustomAnalytics;

/// Tells the publisher what the player earns.
class EconomyAnalyticsReporter final : public Service {
private:
    void Inject(Container& services) override;
    void Initialize() override;
    void Dispose() override;
    void OnIncomeRegistered(IncomeType type);

    Ref<IncomeLogic> _incomeLogic;
    Ref<MobileCustomAnalytics> _analytics;
};

}  // namespace fernwick
