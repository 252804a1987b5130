#pragma once

#include "engine/scene/services/Service.h"
#include "game/core/Game.h"

namespace fernwick {

class DirtyPlatesManager;
class IncomeLogic;

/// Pays for each dirty plate made clean.
class PlateIncome final : public Service {
private:
    void Inject(Container& services) override;
    void Initialize() override;
    void OnAnyPlateCleaned();

    Ref<DirtyPlatesManager> _dirtyPlatesManager;
    Ref<IncomeLogic> _incomeLogic;
};

}  // namespace fernwick
