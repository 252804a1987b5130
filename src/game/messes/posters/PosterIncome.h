#pragma once

#include "engine/scene/services/Service.h"
#include "game/core/Game.h"

namespace fernwick {

class IncomeLogic;
class Poster;
class PostersLogic;

/// Pays for each poster that comes down, however it comes down.
class PosterIncome final : public Service {
private:
    void Inject(Container& services) override;
    void Initialize() override;
    void OnDisconnect(Poster&);

    Ref<PostersLogic> _postersLogic;
    Ref<IncomeLogic> _incomeLogic;
};

}  // namespace fernwick
