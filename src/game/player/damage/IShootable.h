#pragma once

#include "engine/scene/Layers.h"
#include "game/core/Game.h"

namespace fernwick {

/// A gun that the player fires. It has no rate limit of its own.
class IShootable {
public:
    /// One shot along the player's view.
    virtual void Shoot() = 0;

protected:
    ~IShootable() = default;
};

/// A gun that a guest fires.
class IGunShootable {
public:
    /// The muzzle.
    virtual SceneObject& ShotOrigin() const = 0;
    virtual void Shoot(Vec3 direction, LayerMask layerMask, bool isActor) = 0;

protected:
    ~IGunShootable() = default;
};

}  // namespace fernwick
