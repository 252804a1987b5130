#pragma once

#include "engine/physics/Physics.h"
#include "game/player/damage/IGun.h"

namespace fernwick {

/// Reacts to hits, deciding by the source's `GunType` how.
class IGunAffectable {
public:
    /// `force` is the size of an impulse. A source that casts no ray passes an empty hit.
    virtual void GunAffect(IGun& gun, const RaycastHit& hit, float force, Vec3 direction) = 0;

protected:
    ~IGunAffectable() = default;
};

}  // namespace fernwick
