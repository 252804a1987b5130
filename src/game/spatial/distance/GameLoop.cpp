/*
 * Hooks into the frame loop's FrameEnd phase on construction, raising the frame-end event there.
 */
#include "game/spatial/distance/GameLoop.h"

#include "engine/scene/FrameLoop.h"

namespace fernwick {

GameLoop::GameLoop() {
    FrameLoop::Insert(Phase::FrameEnd, "FrameEndPlayerLoopSystem", this, [this] { _onFrameEnd(); });
}

}  // namespace fernwick
