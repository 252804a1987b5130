/*
 * Binds a new ActorCarryService into the container, from which the bone adapters resolve it.
 */
#include "game/actors/body/carry/ActorCarryInstaller.h"

#include "game/actors/body/carry/ActorCarryService.h"

namespace fernwick {

void ActorCarryInstaller::InstallBindings(Container& services) { services.BindNew<ActorCarryService>().AsEverything(); }

}  // namespace fernwick
