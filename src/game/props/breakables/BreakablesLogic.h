#pragma once

#include "engine/scene/services/Service.h"
#include "game/core/Game.h"

namespace fernwick {

class Breakable;

/// Where to listen for any breakable of the scene.
class BreakablesLogic final : public Service {
public:
    Event<Breakable&> OnBreakableBroken;
    Event<Breakable&> OnBreakableRepaired;

    void NotifyBroken(Breakable& breakable) { OnBreakableBroken(breakable); }
    void NotifyRepaired(Breakable& breakable) { OnBreakableRepaired(breakable); }
};

}  // namespace fernwick
