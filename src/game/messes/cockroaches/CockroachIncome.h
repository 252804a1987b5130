#pragma once

#include "engine/scene/services/Service.h"
#include "game/core/Game.h"

namespace fernwick {

class CockroachesLogic;
class IncomeLogic;

/// Pays for each cockroach killed, however it died.
class CockroachIncome final : public Service {
private:
    void Inject(Container& services) override;
    void Initialize() override;
    void OnKilled();

    Ref<CockroachesLogic> _cockroachesLogic;
    Ref<IncomeLogic> _incomeLogic;
};

}  // namespace fernwick
