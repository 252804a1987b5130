#pragma once

#include "engine/physics/ArticulationBody.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"
#include "game/core/Game.h"

namespace fernwick {

/// A body that tells hard contacts from soft ones, and can recoil from the hard ones.
class HitImpactBase : public Component, public ICollisionListener {
public:
    static void Describe(Schema<HitImpactBase>& schema);

    /// Raised first, for every contact.
    Event<const Collision&> CollisionEnter;
    /// Raised for a hard contact, at most five times a second.
    Event<const Collision&> Hit;

    Ref<RigidBody> GetRigidbody() const { return _rigidbody; }
    Ref<ArticulationBody> GetArticulationBody() const { return _articulationBody; }
    /// Whichever of the two it has.
    Ref<PhysicsBody> Body() const;

    /// With `feedback`, a hit pushes the body back.
    void DoHit(const Collision& collision, bool feedback);

protected:
    Ref<RigidBody> _rigidbody;
    Ref<ArticulationBody> _articulationBody;

private:
    float _hitImpulseThreshold = 1;  ///< Newton seconds that a hit must exceed.
    float _hitFeedbackFactor = 1;    ///< Share of the impulse that is pushed back.

    float _lastHitTime = 0;
};

}  // namespace fernwick
