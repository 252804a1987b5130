#pragma once

#include "game/core/Game.h"
#include "game/player/damage/ILaserReflectable.h"

namespace fernwick {

/// The tank's glass front: a beam held on it bounces off.
class AquariumGlass final : public Component, public ILaserReflectable {
public:
    static void Describe(Schema<AquariumGlass>& schema);
};

}  // namespace fernwick
