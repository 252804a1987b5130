/*
 * Looks up the mouthpiece's body and records the gravity pistol's hold on it.
 */
#include "game/props/hookah/HookahTubePickup.h"

#include "engine/physics/RigidBody.h"
#include "game/props/hookah/Hookah.h"

namespace fernwick {

void HookahTubePickup::Describe(Schema<HookahTubePickup>& schema) {
    schema.Field("hookah", &HookahTubePickup::_hookah);
}

void HookahTubePickup::Awake() { _rigidbody = GetComponent<RigidBody>(); }

void HookahTubePickup::GravityPistolAffect(Pickup&) {
    _isGravityPistolAffect = true;
    // World-space offset from mouthpiece to hookah at the moment of the hold; without a hookah the
    // earlier value stays.
    if (_hookah) _hookahPosOnGravityStart = _hookah->Owner().Position() - Owner().Position();
}

}  // namespace fernwick
