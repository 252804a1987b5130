#pragma once

#include "game/core/Game.h"

namespace fernwick {

enum class ImpactType { None, Gun, KreoGun, Fire, Breakable, ActorCollision };

/// One hit on a guest's body, whatever dealt it.
struct HitParam {
    Ref<SceneObject> gameObject;  ///< The cause; none for a fist.
    ImpactType impactType = ImpactType::None;
    Vec3 point;
    Vec3 impulse;
    float impulseTrigger = 0;  ///< The receiver's own threshold, for gun hits only.
    float damage = 0;
    bool ignoreCooldown = false;  ///< It counts however soon it follows the last.
    bool isPlayerCaused = false;
    bool isHeadHit = false;
    bool isThrownImpact = false;  ///< It came from an item that is or was held.
    bool isBeam = false;          ///< From a beam, which hits again in every frame that it stays on the body.
};

/// A part of a body that can be hurt.
class IHitReceiver {
public:
    virtual void Hit(const HitParam& hit) = 0;

protected:
    ~IHitReceiver() = default;
};

}  // namespace fernwick
