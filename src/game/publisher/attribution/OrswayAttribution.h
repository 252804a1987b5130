#pragma once

#include "engine/scene/routines/RoutineHost.h"
#include "game/core/Game.h"
#include "game/publisher/providers/IAttributionSdk.h"

namespace fernwick {

class OrswayManager;

/// Asks once in a run where this installation came from, and keeps and reports the answer if it is news.
class OrswayAttribution final : public RoutineHost {
public:
    explicit OrswayAttribution(OrswayManager& kit) : _kit(kit) {}

    void Init() { StartRoutine(TryToGetAttribution()); }

private:
    Routine TryToGetAttribution();
    void StartSdk();
    void OnAdid(const std::string& adid);
    void OnAttribution(const std::optional<Attribution>& attribution);
    void SendAttributionToOrsway(const Attribution& attribution);

    OrswayManager& _kit;
};

}  // namespace fernwick
