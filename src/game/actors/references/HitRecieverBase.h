#pragma once

#include "game/core/Game.h"
#include "game/grab/pickups/IGravityPistolAffectable.h"
#include "game/player/damage/HitParam.h"
#include "game/player/damage/IGunAffectable.h"

namespace fernwick {

class Actor;

/// A collider of a guest's body that can be hurt. Whatever reaches it becomes one `HitParam`, which it raises.
class HitRecieverBase : public Component, public IHitReceiver, public IGunAffectable, public IGravityPistolAffectable {
public:
    static void Describe(Schema<HitRecieverBase>& schema);

    Event<const HitParam&> OnHit;
    Event<> HitEvent;  ///< For content to hang a sound or a switch on: raised after `OnHit`, on every hit.
    Event<> OnStab;

    void Hit(const HitParam& hit) override;
    void Stab() { OnStab(); }
    void GunAffect(IGun& gun, const RaycastHit& hit, float force, Vec3 direction) override;
    Ref<fernwick::Actor> Actor() const { return _actor; }
    /// Lifted by the gravity pistol, the limb counts as held, by no hand, through its first grip.
    void GravityPistolAffect(Pickup& pickup) override;
    void GravityPistolAffectStop(Pickup& pickup) override;

protected:
    void Inject(Container& services) override;
    /// Passes when no tag is asked for, or the body or the collider wears it.
    bool HasHitSourceTag(const PhysicsBody* body, const Collider& collider) const;

    float _impulseTrigger = 2;  ///< Metres a second below which a collision or a visitor does not count.
    std::string _hitSourceTag = "HitSource";

private:
    Ref<fernwick::Actor> _actor;
};

}  // namespace fernwick
