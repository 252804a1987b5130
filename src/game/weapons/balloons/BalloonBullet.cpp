#include "game/weapons/balloons/BalloonBullet.h"

#include <array>

#include "engine/physics/ArticulationBody.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Time.h"
#include "engine/scene/Tweens.h"
#include "game/actors/references/HitRecieverBase.h"
#include "game/core/sound/IAudioService.h"
#include "game/grab/pickups/Pickup.h"
#include "game/grab/pickups/PickupReference.h"
#include "game/player/damage/GunHit.h"
#include "game/player/damage/IGunAffectable.h"
#include "game/spatial/activity/DynamicActivationZoneLogic.h"
#include "game/weapons/balloons/Balloon.h"

namespace fernwick {

namespace {
constexpr float RopeLength = 0.5f;     ///< Metres between the balloon and where it is tied.
constexpr float BoneBalloonMass = 12;  ///< Kilograms: a guest's bone needs a strong pull.
constexpr float ObjectBalloonMass = 0.3f;
constexpr float InflateDuration = 0.5f;  ///< Seconds.
constexpr float ArticulationDelay = 0.1f;
constexpr float LookAhead = 0.1f;  ///< Metres past a step's flight, about the dart's length.
/// Where a dart whose balloon is tied waits, spread out below the club. Never drawn from the dice, which the crowd's
/// evening shares.
constexpr float ParkHeights[] = {-20, -26, -32, -38, -44, -50};
int parkedCount = 0;
}  // namespace

void BalloonBullet::Describe(Schema<BalloonBullet>& schema) {
    schema.Required("balloon", &BalloonBullet::_balloon)
        .Field("balloonStartScale", &BalloonBullet::_balloonStartScale)
        .Field("trailFx", &BalloonBullet::_trailFx)
        .Field("damage", &BalloonBullet::_damage)
        .Field("attachSound", &BalloonBullet::_attachSound);
}

void BalloonBullet::Inject(Container& services) {
    services.Fill(_audioManager);
    _dynamicActivationZoneLogic = services.TryResolve<DynamicActivationZoneLogic>();
}

void BalloonBullet::Awake() {
    _rigidbody = GetComponent<RigidBody>();
    _pickup = GetComponent<Pickup>();
    if (!_rigidbody || !_pickup) Log::Error("{}: a balloon dart must be a pickup with a body", Owner().Path());
    _colliders = GetComponentsInChildren<Collider>(Inactive::Include);
    // The balloon's own colliders are its business.
    if (_balloon)
        std::erase_if(_colliders, [this](const Ref<Collider>& c) { return c->Owner().IsChildOf(_balloon->Owner()); });
}

void BalloonBullet::OnEnable() {
    if (_balloon) ListenWhileEnabled(_balloon, &fernwick::Balloon::OnKilled, &BalloonBullet::OnBalloonKilled);
}

void BalloonBullet::OnDisable() {
    if (_balloon) _balloon->OnUnconnected.Remove(this, &BalloonBullet::OnBalloonLetGo);
    Unpark();
}

void BalloonBullet::Initialize() {
    _connectCor.Stop();
    Unpark();
    fernwick::Balloon& balloon = *_balloon;
    balloon.Owner().SetActive(true);
    balloon.Unconnect(true, false);
    _scaleTweener.Kill();
    balloon.Owner().SetParent(&Owner());
    balloon.Owner().SetLocalScale(_balloonStartScale);
    balloon.Owner().SetLocalPose({});
    // Folded on the dart, which the gun carries: neither meets anything, and the balloon rides along.
    if (_pickup) {
        _pickup->Arbiter().Claim(this, {.reason = PickupHolding::Kept, .mode = BodyMode::Ghost});
        _pickup->SetIsGrabbable(false);
    }
    if (const Ref<RigidBody> body = balloon.Rigidbody()) {
        body->SetDetectCollisions(false);
        body->SetKinematic(true);
    }
    if (_rigidbody) balloon.ConnectTo(*_rigidbody, 0, 0, false);
    if (_trailFx) _trailFx->Stop();
    _isConnected = true;
}

void BalloonBullet::OnShoot(Vec3 force) {
    Owner().SetParent(nullptr);
    if (_pickup) _pickup->Arbiter().Release(this);
    if (_rigidbody) {
        _rigidbody->SetVelocity({});
        _rigidbody->SetAngularVelocity({});
        _rigidbody->AddForce(force, ForceMode::Impulse);
    }
    if (_trailFx) _trailFx->Play();
    if (const Ref<RigidBody> body = _balloon->Rigidbody()) body->SetKinematic(false);
    for (const Ref<Collider>& collider : _colliders)
        if (collider) collider->SetEnabled(true);
    _isConnected = false;
}

void BalloonBullet::FixedUpdate() {
    if (_isConnected || !_rigidbody) return;
    const Vec3 velocity = _rigidbody->Velocity();
    const float speed = Length(velocity);
    if (speed <= 0) return;
    // Bodies meet in the step; this finds only what no body meets, a standing guest's hips and thighs, and stops at
    // the first thing in the way that the dart strikes on its own.
    std::array<RaycastHit, 8> hits;
    const int count =
        Physics::RaycastAll(Ray{Owner().Position(), velocity / speed}, hits, speed * Time::DeltaTime() + LookAhead,
                            {LayerMask::Everything, Triggers::Ignore});
    for (int i = 0; i < count; ++i) {
        Collider& collider = *hits[size_t(i)].collider;
        if (collider.Owner().IsChildOf(Owner()) || !Physics::LayersCollide(Owner().Layer(), collider.Owner().Layer()))
            continue;
        const Ref<PhysicsBody> body = collider.AttachedBody();
        if (!body || !body->IsQueryOnly()) return;
        // Tied where it meets him, not a step short of him.
        Owner().SetPosition(hits[size_t(i)].point);
        Strike(collider);
        return;
    }
}

void BalloonBullet::OnCollisionEnter(const Collision& collision) {
    if (collision.otherCollider) Strike(*collision.otherCollider);
}

void BalloonBullet::OnTriggerEnter(Collider& other) { Strike(other); }

void BalloonBullet::Strike(Collider& other) {
    if (_isConnected) return;
    // The dart's own balloon still rides along, tied to it.
    if (other.Owner().IsChildOf(_balloon->Owner())) return;
    std::array<Ref<IGunAffectable>, GunHit::MaxReceivers> receivers;
    const int found = other.Owner().GetComponentsInParent<IGunAffectable>(std::span(receivers));
    for (int i = 0; i < found; ++i)
        if (receivers[size_t(i)]) receivers[size_t(i)]->GunAffect(*this, RaycastHit{}, 1, Vec3{});
    if (_isConnected || !Owner().IsActive()) return;

    Ref<RigidBody> body = other.AttachedRigidBody();
    if (body) {
        if (const Ref<PickupReference> reference = body->Owner().GetComponent<PickupReference>())
            if (const Ref<Pickup> pickup = reference->Pickup()) body = pickup->RigidbodyRoot();
    } else if (const Ref<PickupReference> reference = other.Owner().GetComponent<PickupReference>()) {
        if (const Ref<Pickup> pickup = reference->Pickup()) body = pickup->RigidbodyRoot();
    }
    Ref<ArticulationBody> articulation;
    if (!body) {
        articulation = other.AttachedBody().As<ArticulationBody>();
        if (!articulation) articulation = other.Owner().GetComponentInParent<ArticulationBody>();
        // Scenery: the dart flies on.
        if (!articulation) return;
    }
    // Another dart: nothing to tie to.
    if (body && body->Owner().GetComponent<BalloonBullet>()) return;

    fernwick::Balloon& balloon = *_balloon;
    balloon.Owner().SetParent(nullptr);
    SceneObject& target = body ? body->Owner() : articulation->Owner();
    const float mass = target.GetComponent<HitRecieverBase>() ? BoneBalloonMass : ObjectBalloonMass;
    if (_dynamicActivationZoneLogic) _dynamicActivationZoneLogic->ActivateZoneIn(target.Position(), 0.5f, 0.3f);
    if (body) {
        balloon.ConnectTo(*body, mass, RopeLength, true);
    } else {
        balloon.Unconnect(false, false);
        _connectCor = StartRoutine(ConnectToArticulation(articulation, mass));
    }
    _scaleTweener.Kill();
    _scaleTweener = Tweens::Scale(balloon.Owner(), Vec3(1), InflateDuration);

    _isConnected = true;
    if (_attachSound) _audioManager->PlaySound(_attachSound, balloon.Owner().Position());
    if (_trailFx) _trailFx->Stop();
    if (const Ref<RigidBody> balloonBody = balloon.Rigidbody()) balloonBody->SetDetectCollisions(true);
    Park();
}

Routine BalloonBullet::ConnectToArticulation(Ref<ArticulationBody> body, float mass) {
    co_await Seconds(ArticulationDelay);
    if (body && _balloon) _balloon->ConnectTo(*body, mass, RopeLength, true);
}

void BalloonBullet::Park() {
    // Out of the club while its balloon is tied: held, so that neither the pool nor the catch below the floor takes
    // it back and folds the balloon off whatever it holds.
    if (_pickup) _pickup->Arbiter().Claim(this, {.reason = PickupHolding::Kept, .mode = BodyMode::Ghost});
    const float height = ParkHeights[size_t(parkedCount++) % std::size(ParkHeights)];
    Owner().SetPosition({10, height, 10});
    if (_pickup && !_isParked) _pickup->MarkExternallyHeld();
    _isParked = true;
    _balloon->OnUnconnected.Remove(this, &BalloonBullet::OnBalloonLetGo);
    _balloon->OnUnconnected.Add(this, &BalloonBullet::OnBalloonLetGo);
}

void BalloonBullet::Unpark() {
    if (!_isParked) return;
    _isParked = false;
    if (_balloon) _balloon->OnUnconnected.Remove(this, &BalloonBullet::OnBalloonLetGo);
    if (_pickup) _pickup->MarkExternallyReleased();
}

void BalloonBullet::OnBalloonLetGo() {
    // The articulation's tie is made a moment after the strike, and lets go first.
    if (_connectCor.IsRunning()) return;
    Unpark();
}

void BalloonBullet::OnBalloonKilled() { Owner().SetActive(false); }

}  // namespace fernwick
