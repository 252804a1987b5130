/*
 * Turns a press into sparks, a hand animation and a delayed melee attack, and switches the shocker
 * off on release or when the time is up, whichever comes first.
 */
#include "game/weapons/guns/ShockerAdapter.h"

#include "game/player/hands/PlayerAnimatorService.h"
#include "game/player/melee/MeleeAttackService.h"
#include "game/weapons/guns/Shocker.h"

namespace fernwick {

void ShockerAdapter::Describe(Schema<ShockerAdapter>& schema) {
    schema.Extends<PressFeedback>()
        .Required("shocker", &ShockerAdapter::_shocker)
        .Field("useSprite", &ShockerAdapter::_useSprite)
        .Field("attackClip", &ShockerAdapter::_attackClip)
        .Field("damage", &ShockerAdapter::_damage)
        .Field("impulsePower", &ShockerAdapter::_impulsePower)
        .Field("hitDelay", &ShockerAdapter::_hitDelay)
        .Field("shockerDuration", &ShockerAdapter::_shockerDuration);
}

void ShockerAdapter::Inject(Container& services) { services.Fill(_attackService, _playerAnimatorService); }

void ShockerAdapter::StartAttack() {
    _shocker->OnPressed();
    PlayPressFeedback();
    _playerAnimatorService->PlayItemAttackAnimation(_attackClip);
    _attackService->DelayedAttack({.weapon = Owner(), .damage = _damage, .impulsePower = _impulsePower}, _hitDelay);
    // The timer of an earlier press would cut this one short: with a duration of 1 s, presses at 0
    // and 0.6 s keep it on until 1.6 s.
    RestartRoutine(_switchOff, SwitchOffLater());
}

Routine ShockerAdapter::SwitchOffLater() {
    co_await Seconds(_shockerDuration);
    _shocker->OnUnpressed();
    StopPressFeedback();
}

void ShockerAdapter::EndAttack() {
    // The timer is left running; when it ends it clears the same flag once more.
    _shocker->OnUnpressed();
    StopPressFeedback();
}

}  // namespace fernwick
