#include "game/actors/locomotion/ObstaclesInstaller.h"

namespace fernwick {

void ObstaclesInstaller::Describe(Schema<ObstaclesInstaller>& schema) {
    schema.Required("obstacles", &ObstaclesInstaller::_obstacles);
}

void ObstaclesInstaller::InstallBindings(Container& services) { services.Bind(_obstacles); }

}  // namespace fernwick
