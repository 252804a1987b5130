/*
 * Binds an `ActorTaskTargets` component into the scene's services through the schema key
 * "actorTaskTargets".
 */
#include "engine/scene/services/Installer.h"
#include "game/actors/references/ActorTaskTargets.h"

namespace fernwick {

class ActorTaskTargetsInstaller final
    : public ComponentsInstaller<ActorTaskTargetsInstaller, Binds<"actorTaskTargets", ActorTaskTargets>> {};

}  // namespace fernwick
