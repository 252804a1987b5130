/*
 * Turns a contact into a hard or soft knock, with sounds of their own for chosen colliders. The
 * base calls Knock once its delay allows; Knock then drops contacts of a resting object, picks the
 * sound by impulse and may scale its volume.
 */
#include "game/spatial/sound/PhysicInteractAudio.h"

#include "engine/base/Lists.h"

namespace fernwick {
namespace {

/// An object no faster than this was only settling, or was hit by something that makes the noise itself.
constexpr float RestingSpeed = 0.1f;

}  // namespace

void PhysicInteractAudio::ColliderSound::Describe(Schema<ColliderSound>& schema) {
    schema.Field("colliders", &ColliderSound::colliders)
        .Field("softSound", &ColliderSound::softSound)
        .Field("hardSound", &ColliderSound::hardSound);
}

void PhysicInteractAudio::Describe(Schema<PhysicInteractAudio>& schema) {
    schema.Extends<ContactAudio>()
        .Field("hardCollisionSound", &PhysicInteractAudio::_hardCollisionSound)
        .Field("softCollisionSound", &PhysicInteractAudio::_softCollisionSound)
        .Field("useImpulseVolumeInfuence", &PhysicInteractAudio::_useImpulseVolumeInfuence)
        .Field("impulseVolumeInfuence", &PhysicInteractAudio::_impulseVolumeInfuence)
        .Field("haveUniqueColliderSound", &PhysicInteractAudio::_haveUniqueColliderSound)
        .Field("colliderSounds", &PhysicInteractAudio::_colliderSounds);
}

const PhysicInteractAudio::ColliderSound* PhysicInteractAudio::FindColliderSound(const Ref<Collider>& collider) const {
    // The first entry that lists the collider wins if several do.
    for (const ColliderSound& entry : _colliderSounds) {
        if (Contains(entry.colliders, collider)) return &entry;
    }
    return nullptr;
}

void PhysicInteractAudio::Knock(const Collision& collision) {
    // The delay restarts before any early return, so a contact that stays silent also holds back
    // the next one.
    RestartDelay();
    // Either speed is enough: an object that spins at 0.3 while it moves at 0.05 still knocks.
    if (const Speeds speeds = CurrentSpeeds(); Max(speeds.linear, speeds.angular) <= RestingSpeed) return;

    const float impulse = Length(collision.impulse);
    const bool hard = impulse > HardImpulse;
    Asset<Sound> sound = hard ? _hardCollisionSound : _softCollisionSound;
    if (!sound) return;
    if (const ColliderSound* own = _haveUniqueColliderSound ? FindColliderSound(collision.thisCollider) : nullptr) {
        sound = hard ? own->hardSound : own->softSound;
    }

    const PlayingSound knock = PlayOnce(sound);
    // At the default factor of 0.5, an impulse of 1.2 gives a volume of 0.6, and from 2 upwards
    // the volume stays at 1.
    if (knock && _useImpulseVolumeInfuence) knock->SetVolume(Clamp01(impulse * _impulseVolumeInfuence));
}

}  // namespace fernwick
