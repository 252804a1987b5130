#pragma once

#include "engine/scene/services/Service.h"
#include "game/core/Game.h"

namespace fernwick {

class IncomeLogic;

/// One `CrumbeRemove` for each group of crumbs cleared, for as long as the club is open: the crumb groups' event
/// outlives the scene, so the listener goes with it.
class FoodCrumbsIncome final : public Service {
private:
    void Inject(Container& services) override;
    void Initialize() override;
    void Dispose() override;
    void OnCrumbsCleared();

    Ref<IncomeLogic> _incomeLogic;
};

}  // namespace fernwick
