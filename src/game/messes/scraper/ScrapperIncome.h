#pragma once

#include "engine/scene/services/Service.h"
#include "game/core/Game.h"
#include "game/core/enums/IncomeType.h"

namespace fernwick {

class IncomeLogic;
class ScrapperCleanablesContainer;
class ScrapperCleanablesLogic;
class ScrapperCleanblesManager;

/// Pays for each gum patch, and each chocolate one, scraped off to the last piece.
class ScrapperIncome final : public Service {
private:
    void Inject(Container& services) override;
    void Initialize() override;
    void Listen(const Ref<ScrapperCleanablesLogic>& owner, IncomeType type);

    Ref<ScrapperCleanblesManager> _manager;
    Ref<IncomeLogic> _incomeLogic;
};

}  // namespace fernwick
