/*
 * Listens to the pipe's static event from Initialize to Dispose and registers one income each time
 * it is raised.
 */
#pragma once

#include "engine/scene/services/Service.h"
#include "game/core/Game.h"

namespace fernwick {

class IncomeLogic;

/// Pays for the pipe mended.
class PipeIncome final : public Service {
private:
    void Inject(Container& services) override;
    void Initialize() override;
    void Dispose() override;
    void OnAnyTubeFixed();

    Ref<IncomeLogic> _incomeLogic;
};

}  // namespace fernwick
