/*
 * Keeps a health value that blows lower and a per-frame update raises again. Damage arrives
 * through the fight target's event while the component is enabled, and each blow that leaves some
 * health restarts the pause that holds the regrowth back. The routine and the update share one
 * flag for this.
 */
#include "game/actors/body/health/HealthContainer.h"

#include "game/actors/body/health/FightTarget.h"
#include "game/core/update/PersistentUpdateService.h"

namespace fernwick {

void HealthContainer::Describe(Schema<HealthContainer>& schema) {
    schema.Field("maxHealth", &HealthContainer::_maxHealth)
        .Field("hpRegen", &HealthContainer::_hpRegen)
        .Field("delayToRegen", &HealthContainer::_delayToRegen)
        .Required("fightTarget", &HealthContainer::_fightTarget);
}

void HealthContainer::Inject(Container& services) { services.Fill(_persistentUpdateService); }

void HealthContainer::Awake() { _currentHealth = _maxHealth; }

void HealthContainer::OnEnable() {
    ListenWhileEnabled(_fightTarget, &FightTarget::OnTakeDamage, &HealthContainer::OnTakeDamage);
    _persistentUpdateService->RegisterUpdate(PersistentUpdateType::Regular, {this, &HealthContainer::Regenerate},
                                             _updateHandle, false);
}

void HealthContainer::OnDisable() {
    _persistentUpdateService->RemoveUpdate(PersistentUpdateType::Regular, _updateHandle);
}

void HealthContainer::OnTakeDamage(float damage) {
    if (_currentHealth <= 0) return;
    _regenDelayCor.Stop();
    _currentHealth -= damage;
    // Told before the clamp: with 10 health and a blow of 25, a listener here reads -15.
    OnDamageTake(damage);
    if (_currentHealth <= 0) {
        // Set to zero before the kill is told, so its listeners read 0 and may refill the health.
        _currentHealth = 0;
        OnKilled();
        return;
    }
    RestartRoutine(_regenDelayCor, RegenDelay());
}

Routine HealthContainer::RegenDelay() {
    _canRegen = false;
    co_await Seconds(_delayToRegen);
    _canRegen = true;
}

void HealthContainer::Regenerate(float deltaTime) {
    // The dead grow nothing back: a player at zero would otherwise be killed again while the screen fades.
    if (!_canRegen || _currentHealth <= 0) return;
    _currentHealth = std::min(_currentHealth + _hpRegen * deltaTime, _maxHealth);
}

}  // namespace fernwick
