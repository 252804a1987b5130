/*
 * Puts the suppressor and the six player input systems into the container it is handed, one
 * binding per type, and declares no settings of its own. A system missing from this list is not
 * bound here, so a new one needs its own line.
 */
#include "app/services/SystemInstaller.h"

#include "game/player/systems/AttackInputSystem.h"
#include "game/player/systems/InteractionInputSystem.h"
#include "game/player/systems/ItemHoverSystem.h"
#include "game/player/systems/TapInteractionSystem.h"
#include "game/player/systems/ThrowInputSystem.h"
#include "game/player/systems/UseInputSystem.h"
#include "game/player/systems/WorldInteractionSuppressor.h"

namespace fernwick {

void SystemInstaller::Describe(Schema<SystemInstaller>& schema) { schema.NoSettings(); }

void SystemInstaller::InstallBindings(Container& services) {
    services.BindNew<WorldInteractionSuppressor>();
    services.BindNew<AttackInputSystem>();
    services.BindNew<InteractionInputSystem>();
    services.BindNew<TapInteractionSystem>();
    services.BindNew<UseInputSystem>();
    services.BindNew<ItemHoverSystem>();
    services.BindNew<ThrowInputSystem>();
}

}  // namespace fernwick
