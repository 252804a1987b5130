#pragma once

#include "game/club/performance/PerformanceType.h"
#include "game/core/Game.h"

namespace fernwick {

/// A thing on the stage that the player performs with: the desk, its controls, the microphone, a waving hand.
class IPlayerPerformable {
public:
    virtual ~IPlayerPerformable() = default;

    virtual Event<PerformanceType>& OnPlayerPerformed() = 0;
};

}  // namespace fernwick
