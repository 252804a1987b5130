/*
 * Flies a nail, finds what it strikes and fixes it there. Launch resets the state and starts a
 * flight; Track records how far the nail moved, LateUpdate turns it that way, and Probe checks a
 * short line on each fixed update. The first foreign hit ends the flight: receivers are told,
 * CheckActor knocks a guest out and picks a parent, and Stick attaches the nail. _isFlying gates
 * the turning and _isHitted gates the probing; only Launch makes the nail able to strike again.
 */
#include "game/weapons/guns/NailBullet.h"

#include <array>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Time.h"
#include "engine/scene/Tweens.h"
#include "game/actors/body/ragdoll/ActorBone.h"
#include "game/actors/body/ragdoll/RagdollModule.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/references/HitRecieverBase.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/core/update/PersistentUpdateService.h"
#include "game/grab/pickups/Pickup.h"
#include "game/player/damage/GunHit.h"
#include "game/pooling/effects/ObjectPooler.h"
#include "game/pooling/effects/ParticlesPool.h"

namespace fernwick {

// _hitStartFrom and _hitEndTo are used without a check and so are required, while _hitCollider and
// _fxPoint are tested wherever they are used.
void NailBullet::Describe(Schema<NailBullet>& schema) {
    schema.Required("hitStartFrom", &NailBullet::_hitStartFrom)
        .Required("hitEndTo", &NailBullet::_hitEndTo)
        .Required("hitMask", &NailBullet::_hitMask)
        .Field("connectedExludeLayers", &NailBullet::_connectedExludeLayers)
        .Field("hitCollider", &NailBullet::_hitCollider)
        .Field("rotateDirForceLimits", &NailBullet::_rotateDirForceLimits)
        .Field("rotateToDirThreshold", &NailBullet::_rotateToDirThreshold)
        .Field("rotateToDirForce", &NailBullet::_rotateToDirForce)
        .Field("fxPoint", &NailBullet::_fxPoint)
        .Field("actorHitForce", &NailBullet::_actorHitForce)
        .Field("pickupHitForce", &NailBullet::_pickupHitForce)
        .Field("attachToBodyDuration", &NailBullet::_attachToBodyDuration)
        .Field("damage", &NailBullet::_damage);
}

void NailBullet::Inject(Container& services) { services.Fill(_objectPooler, _persistentUpdateService); }

void NailBullet::Awake() {
    _rigidbody = GetComponent<RigidBody>();
    _pickup = GetComponent<Pickup>();
    if (!_pickup) Log::Error("{}: NailBullet is no pickup; it cannot be stuck still", Owner().Path());
    if (_rigidbody) _rigidbody->SetSolverIterations(_rigidbody->SolverIterations() * 2);
}

void NailBullet::Start() { _shootFxPool = _objectPooler->GetPooler<ParticlesPool>(ObjectPoolType::NailHitFx); }

// Track and Probe are registered separately, one on the regular update and one on the fixed one.
// Each has its own handle, and OnDisable must remove both.
void NailBullet::OnEnable() {
    _persistentUpdateService->RegisterUpdate(PersistentUpdateType::Regular, {this, &NailBullet::Track}, _updateHandle,
                                             false);
    _persistentUpdateService->RegisterUpdate(PersistentUpdateType::Fixed, {this, &NailBullet::Probe},
                                             _fixedUpdateHandle, true);
}

void NailBullet::OnDisable() {
    if (!_persistentUpdateService) return;
    _persistentUpdateService->RemoveUpdate(PersistentUpdateType::Regular, _updateHandle);
    _persistentUpdateService->RemoveUpdate(PersistentUpdateType::Fixed, _fixedUpdateHandle);
}

// Place the nail before calling this and push it afterwards: the position is saved here as the
// start of the flight, and any velocity given earlier is wiped.
void NailBullet::Launch() {
    Unconnect();
    _deltaFollowStrength = 0;
    _isHitted = false;
    _rigidbody->SetVelocity({});
    _rigidbody->SetAngularVelocity({});
    // Its pool may still have it held still; a launched nail is nobody's.
    if (_pickup) _pickup->Arbiter().ReleaseRests();
    if (_hitCollider) _hitCollider->SetEnabled(false);
    _savedPos = Owner().Position();
    _isFlying = true;
}

// Undoes what Stick did. The tween must stop before the parent goes, since without a parent local
// zero is the world's origin and the slide would drag the nail there. _isHitted is left as it is,
// so a nail pulled loose does not stick again until it is launched.
void NailBullet::Unconnect() {
    _attachTween.Kill();
    _isConnected = false;
    if (_pickup) _pickup->Arbiter().Release(this);
    Owner().SetParent(nullptr);
}

void NailBullet::Track(float) {
    if (!_isFlying) return;
    _deltaPos = Owner().Position() - _savedPos;
    _savedPos = Owner().Position();
}

void NailBullet::LateUpdate() {
    const float dt = Time::DeltaTime();
    // Grows by 4 a second from the zero that Launch sets, so the turning eases in and has its full
    // strength after a quarter of a second.
    _deltaFollowStrength = std::min(1.0f, _deltaFollowStrength + 4 * dt);
    if (!_isFlying || !_rigidbody) return;
    const float speed = Length(_rigidbody->Velocity());
    if (speed <= _rotateToDirThreshold) return;
    const Vec2 limits = _rotateDirForceLimits;
    // Maps speed to a share from 0 to 1: with limits of 2 and 10, a speed of 6 gives 0.5. Equal
    // limits would divide by zero, so they give 0 and no turn.
    const float t = limits.x == limits.y ? 0 : Clamp01((speed - limits.x) / (limits.y - limits.x));
    // The direction is the movement Track measured, not the velocity. A nail that has not moved
    // gives a zero vector, as there is no length to normalise by.
    const Vec3 direction = LengthSquared(_deltaPos) > 0 ? Normalized(_deltaPos) : Vec3{};
    const Quat target = FromToRotation(Vector::Forward, direction);
    // Through the body: a write to the transform would set the body back to where the transform shows it, a step
    // behind.
    _rigidbody->MoveRotation(Lerp(_rigidbody->Rotation(), target, _deltaFollowStrength * t * dt * _rotateToDirForce));
}

void NailBullet::Probe(float) {
    if (_isHitted) return;
    // The line runs through the nail itself, whose own collider it must not take for a target.
    const Vec3 from = _hitStartFrom->Position();
    const Vec3 to = _hitEndTo->Position();
    // There is room for several hits because the nail's own collider can take up one of them; hits
    // within its own hierarchy are passed over and the first other one is used.
    std::array<RaycastHit, 4> hits;
    const int count =
        Physics::RaycastAll(Ray::Between(from, to), hits, Distance(from, to), {_hitMask, Triggers::Ignore});
    const RaycastHit* hit = nullptr;
    for (int i = 0; i < count && !hit; ++i)
        if (!hits[i].collider->Owner().IsChildOf(Owner())) hit = &hits[i];
    if (!hit) return;
    // Both flags change before any receiver is called, so the flight is already over while they
    // react, and later probes return at once.
    _isFlying = false;
    _isHitted = true;
    std::array<Ref<IGunAffectable>, GunHit::MaxReceivers> receivers;
    const int found = hit->GetObject()->GetComponentsInParent<IGunAffectable>(std::span(receivers));
    for (int i = 0; i < found; ++i) {
        IGunAffectable* const receiver = receivers[size_t(i)].Get();
        if (!receiver) continue;
        const bool isActor = dynamic_cast<HitRecieverBase*>(receiver) != nullptr;
        receiver->GunAffect(*this, *hit, isActor ? _actorHitForce : _pickupHitForce, Owner().Forward());
    }
    // CheckActor is evaluated first, so a guest is already knocked out when the nail is attached.
    // The effect comes after Stick because Stick moves the nail to its final place.
    Stick(*hit, CheckActor(*hit));
    if (_shootFxPool && _fxPoint) _shootFxPool->PlayAt(_fxPoint->Position(), _fxPoint->Rotation());
}

// Answers where to attach, but also changes the guest by knocking it out. Without a guest or a
// usable ragdoll it returns no parent, and Stick falls back to the object that was hit.
NailBullet::ActorAttachResult NailBullet::CheckActor(const RaycastHit& hit) const {
    const Ref<HitRecieverBase> receiver = hit.collider->GetComponentInParent<HitRecieverBase>();
    const Ref<Actor> actor = receiver ? receiver->Actor() : nullptr;
    if (!actor) return {};
    if (const Ref<StateMachineModule> machine = actor->TryGetModule<StateMachineModule>()) {
        if (!machine->IsState(ActorStates::Knockout) && machine->CanChangeTo(ActorStates::Knockout)) {
            machine->ChangeState(ActorStates::Knockout);
            // Set only when this nail caused the change, so a guest already knocked out is not put
            // down to the player here.
            actor->SetTemp(ActorTempValues::IsPlayerCausedKnockout, true);
        }
    }
    const Ref<RagdollModule> ragdoll = actor->TryGetModule<RagdollModule>();
    if (!ragdoll || ragdoll->Bones().empty()) return {true, nullptr, false};
    const Ref<RigidBody> struck = hit.GetRigidBody();
    for (const Ref<ActorBone>& bone : ragdoll->Bones())
        if (bone && struck && bone->RigidBody() == struck) return {true, &struck->Owner(), false};
    // The struck body is none of the bones, so the first bone stands in as the parent, and the
    // nail is told to slide to its centre.
    const Ref<RigidBody> root = ragdoll->Bones().front()->RigidBody();
    return {true, root ? &root->Owner() : nullptr, true};
}

void NailBullet::Stick(const RaycastHit& hit, const ActorAttachResult& result) {
    // The line reaches well ahead of the point, as far as a nail flies in a step: it is driven in up to its point
    // rather than left hanging in the air in front of what it struck.
    if (_fxPoint) {
        const Vec3 along = Normalized(_hitEndTo->Position() - _hitStartFrom->Position());
        // The dot keeps only the gap along the nail: with the point at 5.0 and the hit at 5.3 it
        // moves 0.3 forward, and any sideways offset is ignored. A hit behind the point moves it
        // back.
        Owner().SetPosition(Owner().Position() + along * Dot(hit.point - _fxPoint->Position(), along));
    }
    _rigidbody->SetVelocity({});
    _rigidbody->SetAngularVelocity({});
    // Held still as a thing set down: a hand that pulls it out takes it over, and it falls free when dropped.
    if (_pickup)
        _pickup->Arbiter().Claim(
            this,
            {.reason = PickupHolding::Placed, .mode = BodyMode::Kinematic, .excludeLayers = _connectedExludeLayers});
    _isConnected = true;
    // The parent must be set before the slide starts, as the tween's target of zero is measured
    // from it. Being a child, the nail then moves along with what it struck.
    Owner().SetParent(result.AttachParent ? result.AttachParent.Get() : hit.GetObject().Get());
    if (result.AnimateToBodyCenter) _attachTween = Tweens::LocalMove(Owner(), Vec3(0), _attachToBodyDuration);
}

}  // namespace fernwick
