#pragma once

#include "game/core/Game.h"

namespace fernwick {

/// Something that a blow takes apart.
class IBreakable {
public:
    virtual void Break() = 0;
    /// The same, blowing the pieces away from a point in the world.
    virtual void Break(Vec3 forcePoint, float force, float radius) = 0;

protected:
    ~IBreakable() = default;
};

}  // namespace fernwick
