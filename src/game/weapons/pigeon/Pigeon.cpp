/*
 * Throws volleys of pooled droppings that arc onto the point under the crosshair. A press shoots
 * at once if the cooldown has run out; otherwise the registered update step counts it down and
 * shoots again for as long as `_active` is set. Each shot finds one aim point, then gives every
 * dropping its own flight time and hence its own arc towards it. Activation and deactivation
 * switch the update step on and off, and without it the cooldown stands still.
 */
#include "game/weapons/pigeon/Pigeon.h"

#include "engine/base/Random.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "game/core/sound/IAudioService.h"
#include "game/core/update/PersistentUpdateService.h"
#include "game/grab/pool/PickupPooling.h"
#include "game/grab/pool/PickupPoolingItem.h"
#include "game/player/camera/PlayerCamera.h"
#include "game/weapons/pigeon/Poop.h"

namespace fernwick {

void Pigeon::Describe(Schema<Pigeon>& schema) {
    using Self = Pigeon;
    schema.Field("poopType", &Self::_poopType)
        .Required("shotOrigin", &Self::_shotOrigin)
        .Field("shotSound", &Self::_shotSound)
        .Field("shotEffect", &Self::_shotEffect)
        .Field("minFlightTime", &Self::_minFlightTime)
        .Field("maxFlightTime", &Self::_maxFlightTime)
        .Field("minPoopCount", &Self::_minPoopCount)
        .Field("maxPoopCount", &Self::_maxPoopCount)
        .Field("poopAngleRange", &Self::_poopAngleRange)
        .Field("colliders", &Self::_colliders)
        .Field("aimRange", &Self::_aimRange)
        .Field("aimMask", &Self::_aimMask)
        .Field("fallbackAimDistance", &Self::_fallbackAimDistance)
        .Field("shootInterval", &Self::_shootInterval);
}

void Pigeon::Inject(Container& services) {
    services.Fill(_pickupPooling, _persistentUpdateService, _audioManager);
    _playerCamera = services.TryResolve<PlayerCamera>();
}

void Pigeon::Start() { OnActivateObject(); }

// Clearing `_active` keeps a use from resuming by itself once the pigeon is enabled again.
void Pigeon::OnDisable() {
    _active = false;
    SetUpdateRegistered(false);
}

void Pigeon::OnActivateObject() { SetUpdateRegistered(true); }
void Pigeon::OnDeactivateObject() { SetUpdateRegistered(false); }

void Pigeon::SetUpdateRegistered(bool registered) {
    // Repeated calls with the same state stop here, so Start and an activation can both ask
    // without registering twice. The flag is left untouched when there is no service.
    if (!_persistentUpdateService || std::exchange(_isUpdateRegistered, registered) == registered) return;
    if (registered)
        _persistentUpdateService->RegisterUpdate(PersistentUpdateType::Regular, {this, &Pigeon::UpdateStep},
                                                 _updateHandle, false);
    else
        _persistentUpdateService->RemoveUpdate(PersistentUpdateType::Regular, _updateHandle);
}

void Pigeon::OnPressed() {
    _active = true;
    if (_currentShootInterval <= 0) Shoot();
}

void Pigeon::UpdateStep(float deltaTime) {
    // Held at zero, so time past the interval is not carried over: shots fall on the first update
    // at or after it.
    _currentShootInterval = Max(0.0f, _currentShootInterval - deltaTime);
    if (_active && _currentShootInterval <= 0) Shoot();
}

Vec3 Pigeon::AimPoint() const {
    const Ray aim = _playerCamera ? _playerCamera->ScreenCenterToRay() : Ray{Owner().Position(), Owner().Forward()};
    if (const std::optional<RaycastHit> hit = Physics::Raycast(aim, _aimRange, {_aimMask, Triggers::Ignore}))
        return hit->point;
    // With nothing hit, a point at a fixed distance along the ray stands in, since the arc needs a
    // place to land.
    return aim.origin + aim.direction * _fallbackAimDistance;
}

void Pigeon::Shoot() {
    _audioManager->PlaySound(_shotSound, Owner());
    _currentShootInterval = _shootInterval;
    ++_volleys;
    if (_shotEffect) {
        _shotEffect->Owner().SetActive(true);
        _shotEffect->Play();
    }
    const Vec3 aim = AimPoint();
    // With a minimum not below the maximum the count is simply the minimum, and no random range is
    // asked for.
    const int count = _minPoopCount >= _maxPoopCount ? _minPoopCount : Random::Range(_minPoopCount, _maxPoopCount);
    const float gravity = Physics::Gravity().y;
    std::array<Ref<Collider>, 8> volley;
    size_t thrown = 0;
    for (int i = 0; i < count; ++i) {
        const Ref<PickupPoolingItem> item = _pickupPooling->TryGet(_poopType, true);
        const Ref<Poop> poop = item ? item->Owner().GetComponent<Poop>() : nullptr;
        // An empty pool or an item without Poop costs only this dropping; the rest of the volley
        // goes on.
        if (!poop) continue;
        poop->Initialize();
        // Flight times must be above zero, as t divides below. For an aim 10 m away at the same
        // height, with t = 1 and gravity -9.81, the velocity is 10 across and 4.905 up; after one
        // second the fall of 4.905 cancels the climb.
        const float t = Random::Range(_minFlightTime, _maxFlightTime);
        const Vec3 from = _shotOrigin->Position();
        // Thrown so that gravity alone brings it down on the aim after t seconds.
        const Vec3 velocity{(aim.x - from.x) / t, (aim.y - from.y) / t - 0.5f * gravity * t, (aim.z - from.z) / t};
        SceneObject& dropping = poop->Owner();
        dropping.SetPosition(from);
        dropping.SetRotation(LengthSquared(velocity) > Square(1e-5f) ? LookRotation(Normalized(velocity)) : Quat());
        const Vec3 twist{Random::Range(-_poopAngleRange, _poopAngleRange),
                         Random::Range(-_poopAngleRange, _poopAngleRange),
                         Random::Range(-_poopAngleRange, _poopAngleRange)};
        // The twist turns only the dropping's pose. Its velocity is already worked out, so the
        // landing point stays the same.
        dropping.SetRotation(Euler(ToEuler(dropping.Rotation()) + twist));
        if (const Ref<Collider> its = poop->GetCollider()) {
            // Droppings start at the pigeon, so its own listed colliders must let them through.
            for (const Ref<Collider>& mine : _colliders)
                if (mine) mine->IgnoreCollision(*its, true);
            // Those of one volley leave from the same spot, and would knock each other down at once.
            for (size_t other = 0; other < thrown; ++other)
                if (volley[other]) volley[other]->IgnoreCollision(*its, true);
            // At most eight colliders are remembered. Later droppings still ignore those eight,
            // but are not added for the ones after them.
            if (thrown < volley.size()) volley[thrown++] = its;
        }
        if (const Ref<RigidBody> body = poop->Rigidbody()) {
            // The body gets the finished pose before its speeds, and any spin from an earlier use
            // is cleared.
            body->Teleport(dropping.WorldPose());
            body->SetAngularVelocity({});
            body->SetVelocity(velocity);
        }
    }
}

void PigeonAdapter::Describe(Schema<PigeonAdapter>& schema) {
    // The field fills the inherited `_gadget`, the pigeon that the trigger works on.
    schema.Extends<GadgetTriggerAdapter>().Field<Ref<Pigeon>, PigeonAdapter>("pigeon", &PigeonAdapter::_gadget);
}

}  // namespace fernwick
