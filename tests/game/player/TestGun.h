#pragma once

#include "engine/scene/SceneObject.h"
#include "game/player/damage/IGun.h"

namespace fernwick {

/// A gun that is nothing but what it says it is: the object it shoots from, its type and its damage.
struct TestGun final : IGun {
    TestGun(SceneObject& object, GunType type, float damage = 0) : object(object), type(type), damage(damage) {}
    SceneObject& GunObject() const override { return object; }
    GunType GetGunType() const override { return type; }
    float Damage() const override { return damage; }

    SceneObject& object;
    GunType type;
    float damage;
};

}  // namespace fernwick
