/*
 * Takes a nail from the pool on each press, aims it from the muzzle at what the crosshair is on
 * and pushes it off. The gun's part ends with that push; flying, striking and sticking belong to
 * NailBullet. A press with no nail to be had does nothing, not even a sound.
 */
#include "game/weapons/guns/NailGun.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "game/core/sound/IAudioService.h"
#include "game/grab/pool/PickupPooling.h"
#include "game/player/camera/PlayerCamera.h"
#include "game/player/hands/PlayerAnimatorService.h"
#include "game/pooling/effects/ObjectPooler.h"
#include "game/pooling/effects/ParticlesPool.h"
#include "game/weapons/guns/NailBullet.h"

namespace fernwick {

namespace {
constexpr float AimRange = 100;  ///< Metres.
}

void NailGun::Describe(Schema<NailGun>& schema) {
    schema.Field("shootSound", &NailGun::_shootSound)
        .Field("shootForce", &NailGun::_shootForce)
        .Required("nailBulletType", &NailGun::_nailBulletType)
        .Required("shootPoint", &NailGun::_shootPoint)
        .Field("fxPoint", &NailGun::_fxPoint);
}

void NailGun::Inject(Container& services) {
    services.Fill(_pickupPooling, _objectPooler, _audioManager);
    // Without a camera the gun still fires, straight along the shoot point.
    _playerCamera = services.TryResolve<PlayerCamera>();
}

void NailGun::Start() { _shootFxPool = _objectPooler->GetPooler<ParticlesPool>(ObjectPoolType::AirShootFx); }

void NailGun::OnPressed() {
    const Ref<PickupPoolingItem> item = _pickupPooling->TryGet(_nailBulletType, true);
    if (!item) return;
    if (_shootSound) _audioManager->PlaySound(_shootSound, Owner());
    if (_shootFxPool && _fxPoint) {
        ParticleSystem& puff = _shootFxPool->GetParticle();
        // The puff comes from a shared pool and is hung on the gun so that it follows the gun
        // while it plays.
        puff.Owner().SetParent(&Owner());
        puff.Owner().SetPosition(_fxPoint->Position());
        puff.Owner().SetRotation(_fxPoint->Rotation());
        puff.Play();
    }
    const Ref<NailBullet> nail = item->Owner().GetComponent<NailBullet>();
    if (!nail) return;
    const Vec3 from = _shootPoint->Position();
    Vec3 direction = _shootPoint->Forward();
    if (_playerCamera) {
        // Uses the nail's own mask, so the gun aims only at layers that the nail can strike.
        if (const std::optional<RaycastHit> hit =
                Physics::Raycast(_playerCamera->ScreenCenterToRay(), AimRange, {nail->HitMask()})) {
            const Vec3 toHit = hit->point - from;
            // A muzzle at the origin and a hit at (3, 0, 4) give (0.6, 0, 0.8). A hit practically
            // at the muzzle has no usable direction and gives zero; the nail then takes the shoot
            // point's rotation and gets no push.
            direction = LengthSquared(toHit) <= Square(0.00001f) ? Vec3{} : Normalized(toHit);
        }
    }
    nail->Owner().SetPosition(from);
    nail->Owner().SetRotation(LengthSquared(direction) > 0 ? LookRotation(direction) : _shootPoint->Rotation());
    // Comes after the placing, as Launch saves the position, and before the push, as Launch clears
    // the velocity.
    nail->Launch();
    // An impulse is divided by the mass: 5 on a nail of 0.5 kg adds 10 metres a second.
    nail->Rigidbody()->AddForce(direction * _shootForce, ForceMode::Impulse);
}

// The inherited _gadget is filled under the name "nailGun", and the adapter calls OnPressed on it.
void NailGunAdapter::Describe(Schema<NailGunAdapter>& schema) {
    schema.Extends<GadgetTriggerAdapter>().Field<Ref<NailGun>, NailGunAdapter>("nailGun", &NailGunAdapter::_gadget);
}

}  // namespace fernwick
