#pragma once

#include "game/core/Game.h"

namespace fernwick {

/// The kind of a hit source, which is all that a receiver knows about it.
enum class GunType {
    None,
    Pistol,
    KreoGun,  ///< The freeze ray.
    FireGun,
    Flyswatter,
    Shocker,
    Shotgun,
    LaserGun,
    BalloonGun,
    Grenade,  ///< Any blast but a firework's.
    Firework,
    Harpoon,
    BowArrow,
    NailGunBullet,
};

/// Whatever deals a hit: a gun, a projectile, a beam or a blast.
class IGun {
public:
    virtual SceneObject& GunObject() const = 0;
    virtual GunType GetGunType() const = 0;
    /// What a hit may take from a guest.
    virtual float Damage() const = 0;

protected:
    ~IGun() = default;
};

}  // namespace fernwick
