#include "game/minigames/darts/Drotic.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "game/core/sound/IAudioService.h"
#include "game/core/update/PersistentUpdateService.h"
#include "game/grab/grips/GripBase.h"
#include "game/grab/pickups/Pickup.h"
#include "game/minigames/darts/DartsLogic.h"
#include "game/spatial/activity/ObjectActivityController.h"

namespace fernwick {

namespace {
constexpr float TurboPushRadius = 0.3f;          ///< Metres about the tip in which a turbo dart knocks things.
constexpr float TurboExplosionRadius = 3;        ///< Metres over which the push fades.
constexpr float ContactlessAfterRelease = 0.1f;  ///< Seconds in which it clears the hand that let it go.
constexpr float PointDepth = 0.006f;             ///< Metres that its point goes into what it sticks in.
constexpr float StickingSpeed = 1;               ///< Metres a second, point first, below which it sticks in nothing.
}  // namespace

void Drotic::Describe(Schema<Drotic>& schema) {
    schema.Field("grip", &Drotic::_grip)
        .Required("hitStartFrom", &Drotic::hitStartFrom)
        .Required("hitEndTo", &Drotic::hitEndTo)
        .Field("hitMask", &Drotic::hitMask)
        .Field("hitCollider", &Drotic::hitCollider)
        .Required("joint", &Drotic::_joint)
        .Required("hitCenter", &Drotic::hitCenter)
        .Field("rotateToDirForce", &Drotic::rotateToDirForce)
        .Field("rotateDirForceLimits", &Drotic::rotateDirForceLimits)
        .Field("rotateToDirThreshold", &Drotic::rotateToDirThreshold)
        .Field("turboFxActivateThreshold", &Drotic::turboFxActivateThreshold)
        .Field("turboBodiesForce", &Drotic::turboBodiesForce)
        .Field("hitFx", &Drotic::hitFx)
        .Field("turboFx", &Drotic::turboFx)
        .Field("turboHitFx", &Drotic::turboHitFx)
        .Field("connectedExludeLayers", &Drotic::connectedExludeLayers)
        .Field("fireHitSound", &Drotic::fireHitSound)
        .Field("defaultHitSound", &Drotic::defaultHitSound);
}

void Drotic::Inject(Container& services) { services.Fill(_audioManager, _persistentUpdateService); }

void Drotic::Awake() {
    _rigidbody = GetComponent<engine::RigidBody>();
    _pickup = GetComponent<Pickup>();
    if (!_grip && _pickup) _grip = _pickup->MainGrip();
    _colliders = Owner().GetComponentsInChildren<Collider>(Inactive::Include);
    _fixedJoint = _joint->GetComponent<FixedJoint>();
    _jointBody = _joint->GetComponent<engine::RigidBody>();
    if (!_fixedJoint || !_jointBody)
        throw std::invalid_argument("a dart's joint object needs a RigidBody and a FixedJoint");
    _joint->SetParent(nullptr);
    _localHitStart = Owner().InverseTransformPoint(hitStartFrom->Position());
    _localHitEnd = Owner().InverseTransformPoint(hitEndTo->Position());
    _localHitCenter = Owner().InverseTransformPoint(hitCenter->Position());
    _objectActivityController = GetComponent<ObjectActivityController>();
    _defaultTag = Owner().Tag();
}

void Drotic::Start() {
    LeaveTurbo();
    OnActivateObject();
}

void Drotic::OnEnable() {
    if (!_grip) return;
    ListenWhileEnabled(_grip, &GripBase::OnGrab, &Drotic::HandleGrab);
    ListenWhileEnabled(_grip, &GripBase::OnUngrab, &Drotic::HandleUngrab);
}

void Drotic::OnDisable() { OnDeactivateObject(); }

void Drotic::OnActivateObject() {
    if (!_persistentUpdateService || std::exchange(_areUpdatesRegistered, true)) return;
    _persistentUpdateService->RegisterUpdate(PersistentUpdateType::Regular, {this, &Drotic::UpdateStep}, _updateHandle,
                                             true);
    _persistentUpdateService->RegisterUpdate(PersistentUpdateType::Fixed, {this, &Drotic::PhysicsStep}, _physicsHandle,
                                             true);
    _persistentUpdateService->RegisterUpdate(PersistentUpdateType::Late, {this, &Drotic::LateStep}, _lateHandle, true);
}

void Drotic::OnDeactivateObject() {
    if (!std::exchange(_areUpdatesRegistered, false) || !_persistentUpdateService) return;
    _persistentUpdateService->RemoveUpdate(PersistentUpdateType::Regular, _updateHandle);
    _persistentUpdateService->RemoveUpdate(PersistentUpdateType::Fixed, _physicsHandle);
    _persistentUpdateService->RemoveUpdate(PersistentUpdateType::Late, _lateHandle);
}

void Drotic::HandleGrab(HandType hand) { OnTakeInHand(hand); }

void Drotic::OnTakeInHand(HandType) {
    _isFlying = false;
    _isInHand = true;
    isHitted = false;
    if (hitCollider) hitCollider->SetEnabled(true);
    _ignoreConnectRoot = nullptr;
    Unconnect();
}

void Drotic::OnDropFromHand(bool) {
    _isInHand = false;
    if (hitCollider) hitCollider->SetEnabled(false);
    _savedPos = Owner().Position();
    _deltaPos = {};
    RestartRoutine(_fixUp, ReleaseFixUp());
    // Judged as it leaves the hand: a push that comes after the release does not count.
    if (_rigidbody && Length(_rigidbody->Velocity()) >= turboFxActivateThreshold) {
        _isTurboState = true;
        if (turboFx) {
            turboFx->Owner().SetActive(true);
            turboFx->Play();
        }
    }
}

// It meets nothing for a moment, so that it leaves the hand cleanly; its tip watches from the first step all the same.
Routine Drotic::ReleaseFixUp() {
    if (_pickup)
        _pickup->Arbiter().Claim(this, {.reason = PickupHolding::Thrown, .excludeLayers = LayerMask::Everything});
    if (_rigidbody) _rigidbody->SetAngularVelocity({});
    co_await Seconds(ContactlessAfterRelease);
    if (_pickup && !_isConnected) _pickup->Arbiter().Release(this);
    _isFlying = true;
}

void Drotic::UpdateStep(float) {
    const Vec3 position = Owner().Position();
    _deltaPos = position - _savedPos;
    _savedPos = position;
}

// Past the point's line, the way that the point goes in the next step is watched too: at a throw's speed the barrel
// would otherwise meet the board in the same step as the point and bounce it off before the line saw anything.
void Drotic::PhysicsStep(float deltaTime) {
    if (isHitted || _isInHand) return;
    // Where the body is in this step, which its drawing lags behind.
    const Pose pose = BodyPose();
    const Vec3 start = pose.position + pose.rotation * _localHitStart;
    const Vec3 end = pose.position + pose.rotation * _localHitEnd;
    // Only a point that goes first sticks: a dart lying on its stand by the throw line, knocked aside by the arm of a
    // guest who brushes it, would otherwise stick in that arm and ride off in it.
    if (_rigidbody && Dot(_rigidbody->Velocity(), Normalized(end - start)) < StickingSpeed) return;
    const QueryFilter filter{hitMask, Triggers::Ignore};
    std::optional<RaycastHit> hit = Physics::Linecast(start, end, filter);
    if (!hit && _rigidbody) hit = Physics::Linecast(end, end + _rigidbody->Velocity() * deltaTime, filter);
    if (!hit || !hit->collider) return;
    if (_ignoreConnectRoot && hit->collider->Owner().IsChildOf(*_ignoreConnectRoot)) return;
    isHitted = true;
    Connect(*hit->collider, hit->point, hit->normal);
}

void Drotic::Connect(Collider& collider, Vec3 point, Vec3 normal) {
    _isConnected = true;
    _fixUp.Stop();
    _isFlying = false;
    SinkPointAt(point);
    _lastHittedCollider = collider;
    for (const Ref<Collider>& own : _colliders) {
        if (own) own->IgnoreCollision(collider);
    }
    if (_rigidbody) {
        _rigidbody->SetVelocity({});
        _rigidbody->SetAngularVelocity({});
    }
    const Pose pose = BodyPose();
    _joint->SetParent(&collider.Owner());
    _joint->SetWorldPose({pose.position + pose.rotation * _localHitEnd, pose.rotation});
    _jointBody->Teleport(_joint->WorldPose());
    _fixedJoint->Connect(_rigidbody);
    if (_pickup)
        _pickup->Arbiter().Claim(this, {.reason = PickupHolding::Kept, .excludeLayers = connectedExludeLayers});

    if (hitFx) {
        hitFx->Owner().SetPosition(point + 0.01f * normal);
        hitFx->Play();
    }
    if (const Ref<DartsLogic> board = collider.GetComponentInParent<DartsLogic>())
        board->CheckSegment(*this, HitCenter());
    if (const Ref<IAffectConnectable> host = collider.GetComponentInParent<IAffectConnectable>()) {
        _affectedConnectable = host;
        host->Connectables().push_back(Ref<IConnectable>(this));
    }
    Asset<Sound> sound = defaultHitSound;
    if (_isTurboState) {
        TurboPush();
        if (turboHitFx) turboHitFx->Play();
        LeaveTurbo();
        sound = fireHitSound;
    }
    if (sound) _audioManager->PlaySound(sound, Owner().Position());
}

// The line finds the surface up to a step's flight late, its point already through it: the dart is put back to where
// its point went in, a little way in, so that it sticks, and is scored, where it struck.
void Drotic::SinkPointAt(Vec3 point) {
    const Pose pose = BodyPose();
    const Vec3 nose = pose.rotation * Vector::Up;
    const Pose sunk{pose.position + point + nose * PointDepth - (pose.position + pose.rotation * _localHitCenter),
                    pose.rotation};
    if (_rigidbody) _rigidbody->Teleport(sunk);
    Owner().SetWorldPose(sunk);
}

Pose Drotic::BodyPose() const { return _rigidbody ? _rigidbody->GetPose() : Owner().WorldPose(); }

Vec3 Drotic::HitCenter() const {
    const Pose pose = BodyPose();
    return pose.position + pose.rotation * _localHitCenter;
}

// Turns its nose along the way it flies, the more so the faster, about its point, where the weight of its barrel is:
// the point keeps to its flight. It turns through its body, as a write to its transform would be undone by the body's
// own pose.
void Drotic::LateStep(float deltaTime) {
    if (!_rigidbody) return;
    const float speed = Length(_rigidbody->Velocity());
    if (_isFlying && speed > rotateToDirThreshold) {
        const float weight =
            rotateDirForceLimits.x == rotateDirForceLimits.y
                ? 0.0f
                : Clamp01((speed - rotateDirForceLimits.x) / (rotateDirForceLimits.y - rotateDirForceLimits.x));
        const Vec3 direction = Length(_deltaPos) > 1e-5f ? Normalized(_deltaPos) : Vec3();
        const float blend = Clamp01(weight * rotateToDirForce * deltaTime);
        if (blend > 0 && LengthSquared(direction) > 0) {
            const Pose pose = BodyPose();
            const Quat turned = Slerp(pose.rotation, FromToRotation(Vector::Up, direction), blend);
            const Vec3 point = pose.position + pose.rotation * _localHitCenter;
            _rigidbody->Move({point - turned * _localHitCenter, turned});
        }
    }
    if (_isTurboState && speed <= 1) {
        if (_isConnected) {
            if (turboHitFx) turboHitFx->Play();
            TurboPush();
        }
        LeaveTurbo();
    }
}

void Drotic::TurboPush() {
    std::array<Ref<Collider>, 32> found;
    const int count = Physics::OverlapSphere(HitCenter(), TurboPushRadius, found);
    std::vector<engine::RigidBody*> pushed;
    for (int i = 0; i < count; ++i) {
        if (!found[i]) continue;
        const Ref<engine::RigidBody> body = found[i]->GetComponentInParent<engine::RigidBody>();
        if (!body || body == _rigidbody || std::ranges::find(pushed, body.Get()) != pushed.end()) continue;
        pushed.push_back(body);
        body->AddExplosionForce(turboBodiesForce, Owner().Position(), TurboExplosionRadius, 0, ForceMode::Force);
    }
}

void Drotic::LeaveTurbo() {
    _isTurboState = false;
    if (turboFx) turboFx->Owner().SetActive(false);
}

void Drotic::Unconnect() {
    if (const Ref<IAffectConnectable> host = std::exchange(_affectedConnectable, nullptr))
        std::erase(host->Connectables(), Ref<IConnectable>(this));
    if (const Ref<Collider> struck = _lastHittedCollider) {
        for (const Ref<Collider>& own : _colliders) {
            if (own) own->IgnoreCollision(*struck, false);
        }
    }
    if (_isConnected || _fixedJoint->ConnectedBody()) {
        _joint->SetParent(nullptr);
        _fixedJoint->Connect(nullptr);
    }
    _lastHittedCollider = nullptr;
    _isConnected = false;
    if (_pickup) _pickup->Arbiter().Release(this);
}

}  // namespace fernwick
