/*
 * Passes the attack button on to the beam gun on the same object, and starts and stops the press
 * feedback and the hand's animation along with it.
 */
#include "game/weapons/guns/BeamGunAdapter.h"

#include "game/player/hands/PlayerAnimatorService.h"
#include "game/weapons/guns/BeamGun.h"

namespace fernwick {

void BeamGunAdapter::Describe(Schema<BeamGunAdapter>& schema) {
    schema.Extends<PressFeedback>()
        .Field("useSprite", &BeamGunAdapter::_useSprite)
        .Field("startShootingClip", &BeamGunAdapter::_startShootingClip)
        .Field("shootingWhileHoldingClip", &BeamGunAdapter::_shootingWhileHoldingClip);
}

void BeamGunAdapter::Inject(Container& services) { services.Fill(_playerAnimatorService); }

void BeamGunAdapter::Awake() {
    // The gun must sit on this same object. Without one the error is logged once, and the button
    // still plays its feedback and animation.
    _gun = GetComponent<BeamGun>();
    if (!_gun) Log::Error("{}: the adapter has no beam gun beside it", Owner().Path());
}

void BeamGunAdapter::StartAttack() {
    if (_gun) _gun->OnPressed();
    PlayPressFeedback();
    _playerAnimatorService->PlayItemUsingAnimation(_startShootingClip, _shootingWhileHoldingClip);
}

void BeamGunAdapter::EndAttack() {
    if (_gun) _gun->OnUnpressed();
    StopPressFeedback();
    _playerAnimatorService->StopItemUsingAnimation();
}

}  // namespace fernwick
