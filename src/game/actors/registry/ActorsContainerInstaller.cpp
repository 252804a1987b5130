/*
 * Pairs the name "actorsContainer" with ActorsContainer for the ComponentsInstaller base, adding
 * nothing itself.
 */
#include "engine/scene/services/Installer.h"
#include "game/actors/registry/ActorsContainer.h"

namespace fernwick {

class ActorsContainerInstaller final
    : public ComponentsInstaller<ActorsContainerInstaller, Binds<"actorsContainer", ActorsContainer>> {};

}  // namespace fernwick
