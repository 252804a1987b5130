#pragma once

#include "engine/scene/services/Service.h"
#include "game/core/Game.h"

namespace fernwick {

class IncomeLogic;
class TrashFireLogic;

/// Pays for each fire put out, once it has died away.
class TrashFireIncome final : public Service {
private:
    void Inject(Container& services) override;
    void Initialize() override;
    void OnClear();

    Ref<TrashFireLogic> _trashFireLogic;
    Ref<IncomeLogic> _incomeLogic;
};

}  // namespace fernwick
