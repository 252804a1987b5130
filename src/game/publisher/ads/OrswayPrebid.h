#pragma once

#include <functional>

#include "engine/scene/routines/RoutineHost.h"
#include "game/core/Game.h"
#include "game/publisher/providers/IPrebidSdk.h"

namespace fernwick {

class OrswayManager;

/// Fetches a bid before a load, where the remote document names a slot for it, and hands it to the provider.
class OrswayPrebid final : public RoutineHost {
public:
    explicit OrswayPrebid(OrswayManager& kit) : _kit(kit) {}

    void Init();
    /// Runs `load` exactly once: after the answer, after a time-out, or at once when there is nothing to ask.
    void Request(AdFormat format, std::string adUnitId, std::function<void()> load);

private:
    Routine RequestRoutine(PrebidRequest request, std::string adUnitId, std::function<void()> load);
    PrebidRequest RequestFor(AdFormat format) const;
    void Report(AdFormat format, const PrebidAnswer& answer);

    OrswayManager& _kit;
    bool _initialized = false;
};

}  // namespace fernwick
