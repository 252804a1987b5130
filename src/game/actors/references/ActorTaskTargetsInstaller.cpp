#include "game/actors/references/ActorTaskTargetsInstaller.h"

#include "game/actors/references/ActorTaskTargets.h"

namespace fernwick {

void ActorTaskTargetsInstaller::Describe(Schema<ActorTaskTargetsInstaller>& schema) {
    schema.Required("actorTaskTargets", &ActorTaskTargetsInstaller::_actorTaskTargets);
}

void ActorTaskTargetsInstaller::InstallBindings(Container& services) { services.Bind(_actorTaskTargets); }

}  // namespace fernwick
