#pragma once

#include "engine/scene/services/Service.h"
#include "game/core/Game.h"

namespace fernwick {

class Dirt;
class DirtsLogic;
class IncomeLogic;

/// Pays for each stain that is cleaned.
class DirtIncome final : public Service {
private:
    void Inject(Container& services) override;
    void Initialize() override;
    void OnClear(Dirt& dirt);

    Ref<DirtsLogic> _dirtsLogic;
    Ref<IncomeLogic> _incomeLogic;
};

}  // namespace fernwick
