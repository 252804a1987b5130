#include "game/guests/damage/PlayerDamageControllerInstaller.h"

#include "game/actors/body/health/HealthContainer.h"
#include "game/guests/damage/PlayerDamageController.h"

namespace fernwick {

void PlayerDamageControllerInstaller::Describe(Schema<PlayerDamageControllerInstaller>& schema) {
    schema.Required("playerDamageController", &PlayerDamageControllerInstaller::_playerDamageController);
}

void PlayerDamageControllerInstaller::InstallBindings(Container& services) {
    services.Bind(_playerDamageController);
    // The player's own health, for whoever else follows it; the player's installer lies below its module.
    if (const Ref<HealthContainer> health = _playerDamageController->HealthComponent()) services.Bind(health);
}

}  // namespace fernwick
