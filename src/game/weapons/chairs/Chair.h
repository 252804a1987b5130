#pragma once

#include "game/actors/sitting/ISittingChair.h"
#include "game/core/enums/TypeKeys.h"
#include "game/grab/pickups/IGravityPistolAffectable.h"
#include "game/player/damage/IGunAffectable.h"

namespace engine {
class ConfigurableJoint;
class RigidBody;
}  // namespace engine

namespace fernwick {

class Actor;
class Breakable;
class DistanceCheckArea;
class DistanceCheckSystem;
class Pickup;

/// A chair at one of the club's chair places. A guest may sit on it; a balloon dart in it or the gravity pistol
/// lifting it knocks the sitter down.
class Chair final : public Component, public ISittingChair, public IGravityPistolAffectable, public IGunAffectable {
public:
    static void Describe(Schema<Chair>& schema);

    void ConnectActor(Ref<Actor> actor) override { _connectedActor = actor; }
    void HoldStill(bool still, bool solid = true) override;
    bool IsHeldStill() const { return _isHeldStill; }
    /// Knocks the sitter down, as the player's doing, if there is one who can be.
    void KnockActor();
    void GunAffect(IGun& gun, const RaycastHit& hit, float force, Vec3 direction) override;
    void GravityPistolAffect(Pickup&) override { KnockActor(); }
    void GravityPistolAffectStop(Pickup&) override {}
    void Repair();
    /// Holds the chair firmly where it stands while somebody sits on it, and frees it again.
    void UpdateJointMotion(bool connected);

    Ref<Pickup> ChairPickup() const override { return _pickup; }
    Ref<Breakable> ChairBreakable() const override { return _breakable; }
    Ref<Pickup> GetPickup() const { return _pickup; }
    Ref<Breakable> GetBreakable() const { return _breakable; }
    Ref<engine::RigidBody> Rigidbody() const { return _rigidbody; }
    Ref<Actor> ConnectedActor() const { return _connectedActor; }

private:
    void Inject(Container& services) override;
    void Awake() override;

    LayerMask _noActorsMask;
    Ref<DistanceCheckArea> _hipsCheckArea;
    CheckAgentType _humanCheckType;

    Ref<DistanceCheckSystem> _distanceCheckSystem;
    Ref<Breakable> _breakable;
    Ref<engine::RigidBody> _rigidbody;
    Ref<Pickup> _pickup;
    Ref<engine::ConfigurableJoint> _connectJoint;
    Ref<Actor> _connectedActor;
    bool _isHeldStill = false;
};

}  // namespace fernwick
