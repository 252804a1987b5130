#pragma once

#include "game/core/Game.h"

namespace fernwick {

/// Put beside a `DistanceCheckAgent`, it makes the dance floor light up under it.
class StrobocubeAffectorTag final : public Component {
public:
    static void Describe(Schema<StrobocubeAffectorTag>& schema);
};

}  // namespace fernwick
