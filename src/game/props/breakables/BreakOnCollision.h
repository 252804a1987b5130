#pragma once

#include "engine/physics/Collision.h"
#include "game/grab/hand/GrabHistory.h"
#include "game/props/breakables/Breakable.h"

namespace fernwick {

/// Breaks its `Breakable` on a hard enough blow, and hurts the guest that it broke on.
class BreakOnCollision final : public Component, public ICollisionListener {
public:
    static void Describe(Schema<BreakOnCollision>& schema);

    float BreakForce() const { return _breakForce; }
    /// Raise it to make the object tougher for a while.
    float ForceMultiplier() const { return _forceMultiplier; }
    void SetForceMultiplier(float multiplier) { _forceMultiplier = multiplier; }

    void OnCollisionEnter(const Collision& collision) override;

private:
    void Inject(Container& services) override { services.Fill(_grabHistory); }
    void Awake() override;
    void HitWhatItBrokeOn(const Collision& collision);

    float _breakForce = 1;                 ///< The hardest blow that it survives, in newton seconds.
    float _breakPartsForceMultiplier = 1;  ///< Newtons that scatter the parts, for each newton second of the blow.
    float _breakPartsRadius = 1;           ///< Metres from the contact at which that force has faded.
    float _forceMultiplier = 1;

    Ref<GrabHistory> _grabHistory;

    Ref<Breakable> _breakable;
    Ref<RigidBody> _rigidbody;
};

}  // namespace fernwick
