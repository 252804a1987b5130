#include "game/guests/damage/PlayerDamageControllerInstaller.h"

#include "game/guests/damage/PlayerDamageController.h"

namespace fernwick {

void PlayerDamageControllerInstaller::Describe(Schema<PlayerDamageControllerInstaller>& schema) {
    schema.Required("playerDamageController", &PlayerDamageControllerInstaller::_playerDamageController);
}

void PlayerDamageControllerInstaller::InstallBindings(Container& services) { services.Bind(_playerDamageController); }

}  // namespace fernwick
