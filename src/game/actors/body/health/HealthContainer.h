#pragma once

#include "game/core/Game.h"
#include "game/core/update/UpdateHandle.h"

namespace fernwick {

class FightTarget;
class PersistentUpdateService;

/// The health of one fight target. It takes the target's damage and grows back after a short pause without any.
/// Once at zero it takes nothing more and stays there until it is reset.
class HealthContainer final : public Component {
public:
    static void Describe(Schema<HealthContainer>& schema);

    Event<float> OnDamageTake;
    /// Once, when the health reaches zero.
    Event<> OnKilled;

    float CurrentHealth() const { return _currentHealth; }
    float MaxHealth() const { return _maxHealth; }
    void ResetHealth() { _currentHealth = _maxHealth; }
    /// Sets it as it is, without a blow: nothing is told, and the pause before it grows back is not started.
    void SetCurrentHealth(float health) { _currentHealth = Clamp(health, 0.0f, _maxHealth); }

private:
    void Inject(Container& services) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTakeDamage(float damage);
    void Regenerate(float deltaTime);
    Routine RegenDelay();

    float _maxHealth = 100;
    float _hpRegen = 1;       ///< Health a second.
    float _delayToRegen = 1;  ///< Seconds without damage before it grows back.
    Ref<FightTarget> _fightTarget;

    Ref<PersistentUpdateService> _persistentUpdateService;
    UpdateHandle _updateHandle{this};
    RoutineHandle _regenDelayCor;
    float _currentHealth = 100;
    bool _canRegen = true;
};

}  // namespace fernwick
