/*
 * Lets a chair act on whoever sits on it: ConnectActor stores the sitter, and a balloon gun hit or
 * the gravity pistol sends that sitter into the knockout state. Apart from that the chair can be
 * kept in place in two independent ways, by a claim on its pickup or by stiffening its joint.
 */
#include "game/weapons/chairs/Chair.h"

#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/RigidBody.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/framework/ActorTempValues.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/grab/pickups/Pickup.h"
#include "game/props/breakables/Breakable.h"
#include "game/spatial/distance/DistanceCheckArea.h"
#include "game/spatial/distance/DistanceCheckSystem.h"

namespace fernwick {

void Chair::Describe(Schema<Chair>& schema) {
    using Self = Chair;
    schema.Field("noActorsMask", &Self::_noActorsMask)
        .Field("hipsCheckArea", &Self::_hipsCheckArea)
        .Field("humanCheckType", &Self::_humanCheckType);
}

void Chair::Inject(Container& services) { _distanceCheckSystem = services.TryResolve<DistanceCheckSystem>(); }

void Chair::Awake() {
    _breakable = GetComponent<Breakable>();
    _rigidbody = GetComponent<RigidBody>();
    _pickup = GetComponent<Pickup>();
    _connectJoint = GetComponent<ConfigurableJoint>();
}

void Chair::KnockActor() {
    // Knocked out, the sitter lets go of the chair at once, and with it this link.
    const Ref<Actor> actor = _connectedActor;
    if (!actor) return;
    const Ref<StateMachineModule> machine = actor->TryGetModule<StateMachineModule>();
    // A sitter that cannot change to the knockout now stays seated and is not marked as the
    // player's doing either.
    if (!machine || !machine->CanChangeTo(ActorStates::Knockout)) return;
    machine->ChangeState(ActorStates::Knockout);
    actor->SetTemp(ActorTempValues::IsPlayerCausedKnockout, true);
}

void Chair::GunAffect(IGun& gun, const RaycastHit&, float, Vec3) {
    if (gun.GetGunType() == GunType::BalloonGun) KnockActor();
}

void Chair::HoldStill(bool still, bool solid) {
    if (!_pickup) return;
    // Set only when there is a pickup to claim, so it never reports a hold that was not asked for.
    _isHeldStill = still;
    if (still) {
        _pickup->Arbiter().Claim(
            this, {.reason = PickupHolding::Kept, .mode = solid ? BodyMode::Kinematic : BodyMode::Ghost});
    } else {
        _pickup->Arbiter().Release(this);
    }
}

void Chair::Repair() {
    if (_breakable) _breakable->Repair();
}

void Chair::UpdateJointMotion(bool connected) {
    if (!_connectJoint) return;
    const JointMotion motion = connected ? JointMotion::Limited : JointMotion::Free;
    _connectJoint->SetMotion(motion);
    _connectJoint->SetAngularMotion(motion);
    // The drives are changed in a copy, axis by axis, and count only once they are set back on the
    // joint.
    PerAxis<JointDrive> linear = _connectJoint->LinearDrive();
    for (JointDrive& drive : linear.values) {
        // Only the spring depends on the state, 300 or nothing; the damper is written as 10 either
        // way.
        drive.spring = connected ? 300 : 0;
        drive.damper = 10;
    }
    _connectJoint->SetLinearDrive(linear);
    PerAxis<JointDrive> angular = _connectJoint->AngularDrive();
    for (JointDrive& drive : angular.values) {
        drive.spring = connected ? 10 : 0;
        drive.damper = 1;
    }
    _connectJoint->SetAngularDrive(angular);
    // Tied to the world, the joint rests where the chair stood as it was enabled, which for a pooled chair is
    // anywhere; held firm, the chair stays where it stands now.
    if (connected && _connectJoint->IsEnabled()) {
        // Switching the joint off and on makes it take the present pose as its rest. A joint that
        // is already off is left off.
        _connectJoint->SetEnabled(false);
        _connectJoint->SetEnabled(true);
    }
}

}  // namespace fernwick
