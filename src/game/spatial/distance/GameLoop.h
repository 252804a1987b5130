#pragma once

#include "engine/scene/System.h"
#include "game/core/Game.h"

namespace fernwick {

/// The moment in each frame after all late updates and before anything is drawn.
class GameLoop final : public System {
public:
    GameLoop();

    static Event<>& OnFrameEnd() { return GetSystem<GameLoop>()._onFrameEnd; }

private:
    Event<> _onFrameEnd;
};

}  // namespace fernwick
