#pragma once

#include "engine/scene/services/Service.h"
#include "game/core/Game.h"

namespace fernwick {

class GraffityLogic;
class IncomeLogic;

/// Pays for each graffito that is painted over.
class GraffityIncome final : public Service {
private:
    void Inject(Container& services) override;
    void Initialize() override;
    void OnPainted();

    Ref<GraffityLogic> _graffityLogic;
    Ref<IncomeLogic> _incomeLogic;
};

}  // namespace fernwick
