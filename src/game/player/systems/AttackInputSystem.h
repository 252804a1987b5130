#pragma once

#include "engine/scene/services/Service.h"
#include "game/player/items/IItem.h"

namespace fernwick {

class IHeldItemProvider;
class IPlayerInputFacade;
class MeleeAttackService;
class PlayerAnimatorService;
class WorldInteractionSuppressor;

/// The hit button: attacks with the held item if it is a weapon, and else with a fist.
class AttackInputSystem final : public Service {
    void Inject(Container& services) override;
    void Initialize() override;
    void Dispose() override;
    void OnHitPressed();
    void OnHitReleased();
    void TryFistAttack();
    Ref<IAttackable> HeldAttackable() const;

    Ref<IHeldItemProvider> _heldItemProvider;
    Ref<IPlayerInputFacade> _playerInputFacade;
    Ref<MeleeAttackService> _meleeAttackService;
    Ref<PlayerAnimatorService> _playerAnimatorService;
    Ref<WorldInteractionSuppressor> _worldInteractionSuppressor;

    float _lastFistAttackTime = 0;
};

}  // namespace fernwick
