#pragma once

#include "game/core/Game.h"

namespace fernwick {

/// Watches whether advertisements can be reached, so that the offers in the club can say so and refuse to start. It
/// asks the advertisement kit, which knows whether its provider needs the network, and sends nothing anywhere itself.
/// It checks on game time, so a pause holds it still.
class SatelliteService final : public Component {
public:
    static void Describe(Schema<SatelliteService>& schema);

    bool InternetAvailable() const { return _internetAvailable; }
    Event<bool> OnInternetAvailabilityChanged;

private:
    void Awake() override { Refresh(); }
    void Start() override { RestartRoutine(_check, CheckRoutine()); }
    void OnDestroy() override { _check.Stop(); }
    void Refresh();
    Routine CheckRoutine();

    float _connectionCheckDelay = 1;  ///< Seconds of game time between two checks.

    RoutineHandle _check;
    bool _internetAvailable = false;
};

}  // namespace fernwick
