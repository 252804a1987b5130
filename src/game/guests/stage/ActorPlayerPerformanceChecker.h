#pragma once

#include "game/core/Game.h"

namespace fernwick {

/// A mark that content may put on a guest of the stage's audience. It holds nothing and does nothing: the audience's
/// reactions live in their states and in the stage's reaction logic.
class ActorPlayerPerformanceChecker final : public Component {
public:
    static void Describe(Schema<ActorPlayerPerformanceChecker>& schema);
};

}  // namespace fernwick
