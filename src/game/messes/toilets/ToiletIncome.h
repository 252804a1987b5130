#pragma once

#include "engine/scene/services/Service.h"
#include "game/core/Game.h"

namespace fernwick {

class IncomeLogic;

/// Pays for each toilet that is scrubbed clean after a guest used it.
class ToiletIncome final : public Service {
private:
    void Inject(Container& services) override;
    void Initialize() override;
    void Dispose() override;
    void OnAnyCleaned();

    Ref<IncomeLogic> _incomeLogic;
};

}  // namespace fernwick
