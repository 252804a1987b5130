#pragma once

#include "engine/scene/services/Service.h"
#include "game/core/Game.h"

namespace fernwick {

class HealthContainer;
class MobileCustomAnalytics;

/// Tells the publisher the first time that the player is knocked out in a visit to the club.
class PlayerDeathAnalyticsReporter final : public Service {
private:
    void Inject(Container& services) override;
    void Initialize() override;
    void Dispose() override;
    void OnKilled();

    Ref<HealthContainer> _playerHealth;
    Ref<MobileCustomAnalytics> _analytics;
};

}  // namespace fernwick
