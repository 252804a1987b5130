/*
 * Flies a rocket from launch to burst and can put it back for another go. OnTriggered frees it
 * from hand and parent, gives it one impulse and starts a timed routine that ends in Explode.
 * Meanwhile the regular step measures how far it moved and the late step turns its nose that way.
 * Explode tells the receivers in range and switches the object off; Repair undoes all this, using
 * the parent and pose saved in Start.
 */
#include "game/weapons/fireworks/Firework.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/renderers/TrailRenderer.h"
#include "game/core/sound/IAudioService.h"
#include "game/core/update/PersistentUpdateService.h"
#include "game/grab/grips/GripBase.h"
#include "game/grab/hand/HandsGrabber.h"
#include "game/grab/pickups/Pickup.h"
#include "game/player/damage/IGunAffectable.h"
#include "game/pooling/effects/ObjectPooler.h"
#include "game/pooling/effects/ParticlesPool.h"
#include "game/weapons/fireworks/FireworkTrigger.h"

namespace fernwick {

void Firework::Describe(Schema<Firework>& schema) {
    schema.Field("fxColors", &Firework::_fxColors)
        .Field("flyForce", &Firework::_flyForce)
        .Field("delayToExplode", &Firework::_delayToExplode)
        .Field("flyFx", &Firework::_flyFx)
        .Field("explodeForce", &Firework::_explodeForce)
        .Field("explodeRange", &Firework::_explodeRange)
        .Field("actorsMask", &Firework::actorsMask)
        .Field("rotateDirForceLimits", &Firework::rotateDirForceLimits)
        .Field("rotateToDirThreshold", &Firework::rotateToDirThreshold)
        .Field("rotateToDirForce", &Firework::rotateToDirForce)
        .Field("trail", &Firework::_trail)
        .Field("damage", &Firework::_damage)
        .Field("explodeSound", &Firework::_explodeSound)
        .Field("flySound", &Firework::_flySound)
        .Field("colliders", &Firework::_colliders)
        .Field("fireworkTrigger", &Firework::_fireworkTrigger)
        .Field("gripBase", &Firework::_gripBase);
}

void Firework::Inject(Container& services) {
    services.Fill(_persistentUpdateService, _objectPooler, _audioManager);
    _handsGrabber = services.TryResolve<HandsGrabber>();
}

void Firework::Awake() {
    _rigidbody = GetComponent<RigidBody>();
    _pickup = GetComponent<Pickup>();
    // Colliders listed in the data are taken as they are; only an empty list is filled from the
    // children, leaving triggers out.
    if (_colliders.empty()) {
        for (const Ref<Collider>& collider : GetComponentsInChildren<Collider>(Inactive::Include))
            if (!collider->IsTrigger()) _colliders.push_back(collider);
    }
    _affected.reserve(overlapColliders.size());
}

void Firework::Start() {
    SetFlightShown(false);
    _firewirksFxPool = _objectPooler->GetPooler<ParticlesPool>(ObjectPoolType::FireworkFx);
    // Repair returns the rocket to this parent and pose, so they are taken before any launch
    // handled after Start can detach it.
    _startLocalPose = Owner().LocalPose();
    _startParent = Owner().Parent();
    OnActivateObject();
}

// A rocket is switched off at its burst, and on again when its launcher grows it back.
void Firework::OnEnable() {
    // Start and OnEnable both ask for registration, in whichever order they find the service
    // ready; the flag in OnActivateObject lets one request through.
    if (_persistentUpdateService) OnActivateObject();
    if (_fireworkTrigger)
        ListenWhileEnabled(_fireworkTrigger, &FireworkTrigger::OnFirePathCompleted, &Firework::OnTriggered);
}

void Firework::OnDisable() { OnDeactivateObject(); }

void Firework::OnActivateObject() {
    if (std::exchange(_areUpdatesRegistered, true)) return;
    _persistentUpdateService->RegisterUpdate(PersistentUpdateType::Regular, {this, &Firework::UpdateStep},
                                             _updateHandle, true);
    _persistentUpdateService->RegisterUpdate(PersistentUpdateType::Late, {this, &Firework::LateStep}, _lateUpdateHandle,
                                             true);
}

void Firework::OnDeactivateObject() {
    if (!std::exchange(_areUpdatesRegistered, false) || !_persistentUpdateService) return;
    _persistentUpdateService->RemoveUpdate(PersistentUpdateType::Regular, _updateHandle);
    _persistentUpdateService->RemoveUpdate(PersistentUpdateType::Late, _lateUpdateHandle);
}

void Firework::SetFlightShown(bool shown) const {
    if (_flyFx) {
        _flyFx->Owner().SetActive(shown);
        if (shown) _flyFx->Play();
    }
    if (_trail) {
        // The trail is emptied both ways, so a rocket moved back to its start does not draw a
        // streak from its last flight.
        _trail->Clear();
        _trail->SetEnabled(shown);
    }
}

void Firework::LetGo() const {
    if (!_handsGrabber || !_gripBase) return;
    if (_gripBase->IsGrabbedLeft())
        _handsGrabber->Drop(HandType::Left);
    else if (_gripBase->IsGrabbedRight())
        _handsGrabber->Drop(HandType::Right);
    else if (const Ref<IGrabOther> other = _gripBase->GrabOther();
             other && (other->GetHandType() == HandType::Left || other->GetHandType() == HandType::Right))
        other->ForceUngrab();
}

void Firework::OnTriggered() {
    // The handle is set from launch to burst, so a fuse burning out on a rocket its launcher has
    // already sent off does not launch it twice.
    if (_explodeCor) return;
    LetGo();
    Owner().SetParent(nullptr);
    isFlying = true;
    // Starting from the present position keeps the first step from measuring a jump from wherever
    // the last flight ended.
    savedPos = Owner().Position();
    deltaPos = {};
    if (_pickup) _pickup->SetIsGrabbable(false);
    deltaFollowStrength = 0;
    SetFlightShown(true);
    _audioManager->PlaySound(_flySound, Ref<SceneObject>(&Owner()));
    if (_rigidbody) _rigidbody->AddForce(Owner().Up() * _flyForce, ForceMode::Impulse);
    _explodeCor = StartRoutine(BurstAfterDelay());
}

Routine Firework::BurstAfterDelay() {
    co_await Seconds(_delayToExplode);
    Explode();
}

void Firework::UpdateStep(float) {
    if (!isFlying) return;
    const Vec3 position = Owner().Position();
    deltaPos = position - savedPos;
    savedPos = position;
}

// The nose follows the way it flies, the more so the faster it goes.
void Firework::LateStep(float deltaTime) {
    if (!isFlying || !_rigidbody) return;
    // The turning eases in over a quarter of a second after launch: a step of 0.02 s adds 0.08,
    // and the value stops at 1.
    deltaFollowStrength = std::min(1.0f, deltaFollowStrength + 4 * deltaTime);
    const float speed = Length(_rigidbody->Velocity());
    // Too slow, or moved less than a hundredth of a millimetre, it has no direction worth
    // following, and normalising so short a vector would be unreliable.
    if (speed <= rotateToDirThreshold || LengthSquared(deltaPos) < 1e-10f) return;
    // Equal limits give 0, which means no turning at all. With limits 2 and 10, a speed of 6 gives
    // 0.5.
    const float limit = rotateDirForceLimits.x == rotateDirForceLimits.y
                            ? 0.0f
                            : InverseLerp(rotateDirForceLimits.x, rotateDirForceLimits.y, speed);
    const Quat target = FromToRotation(Vector::Up, Normalized(deltaPos));
    // With full follow strength, a limit of 0.5, a force of 5 and a step of 0.02 s, the blend is
    // 0.05: a twentieth of the remaining turn.
    const float blend = Clamp01(deltaFollowStrength * limit * rotateToDirForce * deltaTime);
    // Turned through its body: a write to the transform would put the body back where the drawing of it has got to.
    if (blend > 0) _rigidbody->MoveRotation(Slerp(_rigidbody->Rotation(), target, blend));
}

void Firework::Explode() {
    // The handle is let go without a Stop, because this runs inside that very routine. Left set,
    // it would block the next launch.
    _explodeCor = {};
    isFlying = false;
    _isExplode = true;
    SetFlightShown(false);
    const Vec3 center = Owner().Position();
    if (_firewirksFxPool) {
        ParticleSystem& burst = _firewirksFxPool->GetParticle();
        for (const Ref<ParticleSystem>& system :
             burst.Owner().GetComponentsInChildren<ParticleSystem>(Inactive::Include)) {
            // An empty list leaves the effect its own colours; otherwise each particle system in
            // the burst picks one for itself.
            if (_fxColors.empty()) break;
            system->Settings().color = Random::Pick(_fxColors);
            system->Settings().colors.clear();
        }
        burst.Owner().SetWorldPose(Owner().WorldPose());
        burst.Play();
        shitFx = burst;
    }
    _audioManager->PlaySound(_explodeSound, Ref<SceneObject>(&Owner()));

    _affected.clear();
    const int found = Physics::OverlapSphere(center, _explodeRange, overlapColliders, actorsMask);
    for (int i = 0; i < found; ++i) {
        const Ref<Collider> collider = overlapColliders[i];
        if (!collider) continue;
        const Vec3 away = collider->Owner().Position() - center;
        // A collider sitting right at the centre gets a zero direction, as there is no way to tell
        // which way is outwards.
        const Vec3 direction = LengthSquared(away) < 1e-10f ? Vec3() : Normalized(away);
        RaycastHit hit;
        hit.point = center;
        hit.normal = direction;
        for (const Ref<IGunAffectable>& receiver : collider->GetComponentsInParent<IGunAffectable>()) {
            // One receiver can be reached through several colliders. Somebody with three of them
            // in range is still affected once per burst.
            if (std::ranges::find(_affected, receiver.Get()) != _affected.end()) continue;
            _affected.push_back(receiver.Get());
            receiver->GunAffect(*this, hit, _explodeForce, direction);
        }
    }
    // Comes last because it runs OnDisable, which takes both update steps away until the rocket is
    // switched on again.
    Owner().SetActive(false);
}

void Firework::Repair() {
    // A rocket called back in mid-flight still has its burst pending; unless stopped, it would go
    // off at its starting place.
    _explodeCor.Stop();
    _explodeCor = {};
    isFlying = false;
    _isExplode = false;
    if (_pickup) _pickup->SetIsGrabbable(true);
    deltaFollowStrength = 0;
    SetFlightShown(false);
    if (_fireworkTrigger) _fireworkTrigger->Repair();
    // The parent goes first, since the saved pose is relative to it.
    Owner().SetParent(_startParent.Get());
    Owner().SetLocalPose(_startLocalPose);
    Owner().SetActive(true);
}

}  // namespace fernwick
