/*
 * Ties a balloon by a joint to a rigid or articulated body, lifts it at each fixed step and lets
 * go when it pops or when what it holds is disabled. Both ConnectTo overloads end in Hold, and
 * Unconnect undoes what Hold set up. _isConnected says that something is tied, while _isCanFly
 * alone decides the lift, so a loose balloon can rise and a tied one can hang without lifting.
 * Damping on the held body is claimed in Hold and given back in LetGoOfBody by the same route.
 */
#include "game/weapons/balloons/Balloon.h"

#include "engine/physics/ArticulationBody.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/renderers/LineRenderer.h"
#include "game/core/sound/IAudioService.h"
#include "game/core/update/PersistentUpdateService.h"
#include "game/grab/pickups/IDisableObject.h"
#include "game/grab/pickups/Pickup.h"
#include "game/player/damage/IGun.h"
#include "game/pooling/effects/ObjectPooler.h"
#include "game/pooling/effects/ParticlesPool.h"
#include "game/spatial/activity/DynamicActivationZoneLogic.h"
#include "game/weapons/balloons/BalloonConnectionResolver.h"

namespace fernwick {

namespace {
constexpr float LooseMass = 0.3f;  ///< Kilograms of a balloon that holds nothing.
}

void Balloon::Describe(Schema<Balloon>& schema) {
    schema.Field("upForce", &Balloon::_upForce)
        .Field("ropeRenderer", &Balloon::_ropeRenderer)
        .Field("killFxPoint", &Balloon::_killFxPoint)
        .Field("connectedDamperValue", &Balloon::_connectedDamperValue)
        .Field("popSound", &Balloon::_popSound);
}

void Balloon::Inject(Container& services) {
    services.Fill(_persistentUpdateService, _objectPooler, _audioManager);
    // The resolver and the zone logic are optional, hence the null tests wherever they are used.
    _connectionResolver = services.TryResolve<BalloonConnectionResolver>();
    _dynamicActivationZoneLogic = services.TryResolve<DynamicActivationZoneLogic>();
}

void Balloon::Awake() {
    _rigidbody = GetComponent<RigidBody>();
    _configurableJoint = GetComponent<ConfigurableJoint>();
    // This only logs; the other methods test both parts for null and carry on without them.
    if (!_rigidbody || !_configurableJoint)
        Log::Error("{}: a balloon needs a body and a ConfigurableJoint for its rope", Owner().Path());
    // With the balloon itself as the fallback, Kill can read the position without a test.
    if (!_killFxPoint) _killFxPoint = Owner();
}

void Balloon::Start() { _killFxPool = _objectPooler->GetPooler<ParticlesPool>(ObjectPoolType::BalloonExplosion); }

void Balloon::OnEnable() {
    _persistentUpdateService->RegisterUpdate(PersistentUpdateType::Fixed, {this, &Balloon::PhysicsStep},
                                             _fixedUpdateHandle, true);
}

void Balloon::OnDisable() {
    if (_persistentUpdateService)
        _persistentUpdateService->RemoveUpdate(PersistentUpdateType::Fixed, _fixedUpdateHandle);
}

void Balloon::OnDestroy() {
    // The held object can outlive the balloon and must not call back into it.
    if (_disableObject) _disableObject->OnBeginDisable.Remove(this, &Balloon::OnHeldDisabled);
}

void Balloon::ConnectTo(RigidBody& body, float mass, float connectLimit, bool registered) {
    _isConnectedToArticulation = false;
    Hold(body, body.Owner(), mass, connectLimit, registered);
}

void Balloon::ConnectTo(ArticulationBody& body, float mass, float connectLimit, bool registered) {
    // Climbs to the root of the articulation, so a balloon tied to a hand whose parents are an arm
    // and then a torso holds the torso. The joint, the damping and the end of the rope all go to
    // that root.
    ArticulationBody* root = &body;
    while (const Ref<ArticulationBody> parent = root->ParentLink()) root = parent.Get();
    _isConnectedToArticulation = true;
    Hold(*root, root->Owner(), mass, connectLimit, registered);
}

void Balloon::Hold(PhysicsBody& body, SceneObject& held, float mass, float connectLimit, bool registered) {
    // A balloon tied anew lets go of the spin of what it held before.
    if (_heldBody && _heldBody != &body) LetGoOfBody();
    if (_configurableJoint) _configurableJoint->Connect(&body);
    // Tying again to the same body skips the damping, so one hold is matched by one release, but
    // the limit, mass and rope below are still brought up to date.
    if (_heldBody != &body) {
        _heldBody = &body;
        // A pickup's body has one writer; any other body keeps its own damping with the resolver, which gives it
        // back when the last balloon on it lets go.
        const Ref<Pickup> pickup = held.GetComponent<Pickup>();
        // A pickup counts only if this very body is its root. The answer is kept because
        // LetGoOfBody must give the damping back to whichever side took it.
        _heldThroughPickup = pickup && pickup->RootBody() == &body;
        if (_heldThroughPickup)
            pickup->Arbiter().Claim(this, {.reason = PickupHolding::Kept, .angularDrag = _connectedDamperValue});
        else if (_connectionResolver)
            _connectionResolver->HoldDamping(body, _connectedDamperValue);
        else
            body.SetAngularDrag(_connectedDamperValue);
    }
    // The length is set before the joint becomes limited, so it does not pull to the length of an
    // earlier tie.
    UpdateLinearLimit(connectLimit);
    UpdateJointMotion(true);
    if (_rigidbody) _rigidbody->SetMass(mass);
    if (_ropeRenderer) _ropeRenderer->SetEnabled(true);
    _connectTarget = &held;
    _isConnected = true;
    // An unregistered tie has the joint and the rope but no lift, and the resolver is not told of
    // it.
    _isCanFly = registered;
    if (registered && _connectionResolver) _connectionResolver->RegisterConnection(*this, held);
    // The handler moves only when the object differs, so tying again to the same one does not add
    // it twice. If the new object has no such component, the old handler is still removed.
    if (const Ref<IDisableObject> disable = held.GetComponent<IDisableObject>(); disable != _disableObject) {
        if (_disableObject) _disableObject->OnBeginDisable.Remove(this, &Balloon::OnHeldDisabled);
        _disableObject = disable;
        if (_disableObject) _disableObject->OnBeginDisable.Add(this, &Balloon::OnHeldDisabled);
    }
}

// Whatever else the resolver finds tied along with this balloon is released as well, and those
// balloons fly off while this one does not.
void Balloon::OnHeldDisabled() {
    if (_disableObject) _disableObject->OnBeginDisable.Remove(this, &Balloon::OnHeldDisabled);
    _disableObject = nullptr;
    Unconnect(true, false);
}

void Balloon::Unconnect(bool checkOther, bool canFlyAfter) {
    // Read before the flag is cleared, so that OnUnconnected is called only for a real release. On
    // a loose balloon the rest still runs, which resets its mass and sets whether it flies.
    const bool wasConnected = _isConnected;
    UpdateJointMotion(false);
    if (_configurableJoint) _configurableJoint->Connect(nullptr);
    if (_ropeRenderer) _ropeRenderer->SetEnabled(false);
    _isConnected = false;
    if (_rigidbody) _rigidbody->SetMass(LooseMass);
    if (_connectionResolver) _connectionResolver->UnregisterConnection(*this);
    _isCanFly = canFlyAfter;
    if (checkOther && _connectionResolver && _connectionResolver->IsInConnectionWithOtherBallon(*this, _others)) {
        // Copied: each release changes what the resolver holds, and may come back here.
        const std::vector<Ref<Balloon>> others = _others;
        for (const Ref<Balloon>& other : others) {
            if (!other) continue;
            // Passing false for checkOther keeps each of the others from releasing its own
            // neighbours in turn.
            other->Unconnect(false, false);
            // Unconnect has just cleared this flag, so it has to be set afterwards.
            other->_isCanFly = true;
        }
    }
    if (_connectTarget) {
        // Wakes the surroundings of what was held, now that it may fall; the position must be read
        // before the target is cleared.
        if (_dynamicActivationZoneLogic)
            _dynamicActivationZoneLogic->ActivateZoneIn(_connectTarget->Position(), 0.2f, 0.3f);
        _connectTarget = nullptr;
    }
    LetGoOfBody();
    if (_disableObject) _disableObject->OnBeginDisable.Remove(this, &Balloon::OnHeldDisabled);
    _disableObject = nullptr;
    _isConnectedToArticulation = false;
    // Called last, when the balloon no longer refers to anything it held.
    if (wasConnected) OnUnconnected();
}

void Balloon::LetGoOfBody() {
    // The body may have been destroyed while tied, and then there is no damping to give back.
    if (!_heldBody) {
        _heldThroughPickup = false;
        return;
    }
    if (_heldThroughPickup) {
        // The pickup is looked up again, as it may have gone since Hold. The claim is found by
        // this balloon, the same owner that made it.
        if (const Ref<Pickup> pickup = _heldBody->Owner().GetComponent<Pickup>()) pickup->Arbiter().Release(this);
    } else if (_connectionResolver) {
        _connectionResolver->ReleaseDamping(*_heldBody);
    }
    _heldBody = nullptr;
    _heldThroughPickup = false;
}

void Balloon::Kill() {
    // The burst and the sound come first, at the place where the balloon still is. Switching the
    // object off comes last, so the release and OnKilled run while it is active.
    if (_killFxPool) _killFxPool->PlayAt(_killFxPoint->Position());
    if (_popSound) _audioManager->PlaySound(_popSound, _killFxPoint->Position());
    Unconnect(true, false);
    OnKilled();
    Owner().SetActive(false);
}

// The amount is ignored: any fire pops the balloon.
void Balloon::FireAffect(float) { Kill(); }

void Balloon::GunAffect(IGun& gun, const RaycastHit&, float, Vec3) {
    // The shots listed first pop it at one hit, whatever the other arguments say; a type not
    // listed does nothing.
    switch (gun.GetGunType()) {
        case GunType::Pistol:
        case GunType::KreoGun:
        case GunType::FireGun:
        case GunType::Shotgun:
        case GunType::LaserGun:
        case GunType::Grenade:
        case GunType::BowArrow:
        case GunType::NailGunBullet: Kill(); break;
        case GunType::BalloonGun:
            // Another dart: a free balloon stops flying; a tied one wakes what it holds.
            if (!_isConnected)
                Unconnect(true, false);
            else if (_connectTarget && _dynamicActivationZoneLogic)
                _dynamicActivationZoneLogic->ActivateZoneIn(_connectTarget->Position(), 0.2f, 0.3f);
            break;
        default: break;
    }
}

void Balloon::UpdateLinearLimit(float connectLimit) {
    if (_configurableJoint) _configurableJoint->SetLinearLimit(connectLimit);
}

void Balloon::UpdateJointMotion(bool connected) {
    // The joint component stays in place when nothing is tied; free motion keeps it from holding
    // the balloon.
    if (_configurableJoint) _configurableJoint->SetMotion(connected ? JointMotion::Limited : JointMotion::Free);
}

// The lift is a change of velocity, so each step adds _upForce * dt of speed: a force of 5 and a
// step of 0.02 give 0.1. It applies to loose balloons too, which is why it comes before the test
// for a tie.
void Balloon::PhysicsStep(float dt) {
    // Held still at the ceiling or by its string, a balloon sleeps with what it lifts until something stirs them.
    if (_isCanFly && _rigidbody) _rigidbody->AddSteadyForce(Vector::Up * _upForce * dt, ForceMode::VelocityChange);
    if (!_isConnected) return;
    if (_ropeRenderer && _connectTarget) {
        // The rope is drawn as a straight line to the origin of the held object, renewed at each
        // physics step.
        const std::array<Vec3, 2> rope{Owner().Position(), _connectTarget->Position()};
        _ropeRenderer->SetPositions(rope);
    }
    // A jointed thing switched off holds nothing any more: the balloon sails away.
    if (_isConnectedToArticulation && _heldBody && !_heldBody->IsEnabled()) Unconnect(true, true);
}

}  // namespace fernwick
