#pragma once

#include "engine/scene/services/Service.h"
#include "game/core/Game.h"

namespace fernwick {

class Vignette;

/// Reports the last two milestones on the way into the game: the club has loaded, and the player can see it.
class GamePointAnalyticsReporter final : public Service {
private:
    void Inject(Container& services) override;
    void Initialize() override;
    void Dispose() override;
    void OnFadedOut();

    Ref<Vignette> _vignette;
};

}  // namespace fernwick
