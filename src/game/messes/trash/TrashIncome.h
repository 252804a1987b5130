#pragma once

#include "engine/scene/services/Service.h"
#include "game/core/Game.h"

namespace fernwick {

class IncomeLogic;
class TrashCan;
class TrashHintableTarget;

/// Pays for each piece of trash put in the bin.
class TrashIncome final : public Service {
private:
    void Inject(Container& services) override;
    void Initialize() override;
    void OnTrashDisposed(TrashHintableTarget&);

    Ref<TrashCan> _trashCan;
    Ref<IncomeLogic> _incomeLogic;
};

}  // namespace fernwick
