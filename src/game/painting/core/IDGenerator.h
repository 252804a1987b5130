#pragma once

#include "engine/scene/System.h"
#include "game/core/Game.h"

namespace fernwick {

/// Numbers painters and paintables from one counter, starting at 1.
class IDGenerator final : public System {
public:
    static int GetNext() { return ++GetSystem<IDGenerator>()._last; }

private:
    int _last = 0;
};

}  // namespace fernwick
