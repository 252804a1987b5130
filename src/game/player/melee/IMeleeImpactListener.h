#pragma once

#include "game/core/Game.h"

namespace fernwick {

/// Hears that a swing of the item it sits on has landed. A held item meets nothing by itself, so this stands for its
/// contact: where the blow landed and how hard, in newton seconds.
class IMeleeImpactListener {
public:
    virtual void OnMeleeImpact(Vec3 point, float impulse) = 0;

protected:
    ~IMeleeImpactListener() = default;
};

}  // namespace fernwick
