#include "game/guests/points/ActorWorldPointsInstaller.h"

#include "game/guests/points/ActorWorldPoints.h"

namespace fernwick {

void ActorWorldPointsInstaller::Describe(Schema<ActorWorldPointsInstaller>& schema) {
    schema.Required("worldPoints", &ActorWorldPointsInstaller::_worldPoints);
}

void ActorWorldPointsInstaller::InstallBindings(Container& services) { services.Bind(_worldPoints); }

}  // namespace fernwick
