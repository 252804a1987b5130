/*
 * Turns the hit button into attacks. A press starts the attack of the held item, or a fist blow
 * when nothing held can attack; a release or a dropped item ends the attack of whatever is held.
 * The held weapon is looked up afresh on each call, not remembered from the press.
 */
#include "game/player/systems/AttackInputSystem.h"

#include "game/player/hands/IHeldItemProvider.h"
#include "game/player/hands/PlayerAnimatorService.h"
#include "game/player/input/IPlayerInputFacade.h"
#include "game/player/melee/MeleeAttackService.h"
#include "game/player/systems/WorldInteractionSuppressor.h"

namespace fernwick {

void AttackInputSystem::Inject(Container& services) {
    services.Fill(_heldItemProvider, _playerInputFacade, _meleeAttackService, _playerAnimatorService,
                  _worldInteractionSuppressor);
}

void AttackInputSystem::Initialize() {
    _playerInputFacade->HitPressed.Add(this, &AttackInputSystem::OnHitPressed);
    _playerInputFacade->HitReleased.Add(this, &AttackInputSystem::OnHitReleased);
    _heldItemProvider->ItemDropped.Add(this, &AttackInputSystem::OnHitReleased);
}

void AttackInputSystem::Dispose() {
    _playerInputFacade->HitPressed.RemoveAll(this);
    _playerInputFacade->HitReleased.RemoveAll(this);
    _heldItemProvider->ItemDropped.RemoveAll(this);
}

void AttackInputSystem::OnHitPressed() {
    // A press that is turned away here is lost, not kept for later.
    if (_worldInteractionSuppressor->IsSuppressed() || _heldItemProvider->PickupInTransition()) return;
    if (const Ref<IAttackable> attackable = HeldAttackable()) return attackable->StartAttack();
    TryFistAttack();
}

// Never suppressed, or a gun that was firing as a set piece began would go on firing.
void AttackInputSystem::OnHitReleased() {
    if (const Ref<IAttackable> attackable = HeldAttackable()) attackable->EndAttack();
}

void AttackInputSystem::TryFistAttack() {
    // With a delay of 0.5, a blow at 10.0 blocks a press at 10.4 and lets one at 10.5 through. A
    // blocked press leaves the time alone, so hammering the button does not put off the next blow.
    if (Time::Now() - _lastFistAttackTime < _meleeAttackService->FistAttackDelay()) return;
    _lastFistAttackTime = Time::Now();
    _playerAnimatorService->PlayFistAttackAnimation();
    _meleeAttackService->FistAttack();
}

Ref<IAttackable> AttackInputSystem::HeldAttackable() const {
    const Ref<IItem> item = _heldItemProvider->HeldItem();
    // Null for an empty hand as well as for an item that cannot attack.
    return item ? item->Attackable() : nullptr;
}

}  // namespace fernwick
