/*
 * Shows a shell as fresh or spent and plays its landing sound once, until ChangeUsedState arms it
 * again.
 */
#include "game/weapons/guns/ShotgunShell.h"

#include "engine/physics/RigidBody.h"
#include "game/core/sound/IAudioService.h"

namespace fernwick {

void ShotgunShell::Describe(Schema<ShotgunShell>& schema) {
    schema.Field("usedVisual", &ShotgunShell::_usedVisual)
        .Field("unUsedVisual", &ShotgunShell::_unUsedVisual)
        .Field("groundHitSound", &ShotgunShell::_groundHitSound)
        .Field("groundLayerMask", &ShotgunShell::_groundLayerMask)
        .Field("isUsed", &ShotgunShell::_isUsed);
}

void ShotgunShell::Inject(Container& services) { services.Fill(_audioManager); }

void ShotgunShell::Awake() {
    _rigidbody = GetComponent<RigidBody>();
    // Goes through the setter so that both visuals agree with the configured flag from the start.
    ChangeUsedState(_isUsed);
}

void ShotgunShell::ChangeUsedState(bool state) {
    _hasPlayedGroundHit = false;
    _isUsed = state;
    if (_usedVisual) _usedVisual->SetActive(state);
    if (_unUsedVisual) _unUsedVisual->SetActive(!state);
}

void ShotgunShell::OnCollisionEnter(const Collision& collision) {
    // Touching another layer does not use up the sound: a shell that strikes a wall outside the
    // mask and then the floor still clinks, but its later bounces are silent.
    if (_hasPlayedGroundHit || !_groundLayerMask.Contains(collision.otherCollider->Owner().Layer())) return;
    _hasPlayedGroundHit = true;
    if (_groundHitSound) _audioManager->PlaySound(_groundHitSound, Owner().Position());
}

}  // namespace fernwick
