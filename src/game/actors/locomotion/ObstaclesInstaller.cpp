/*
 * Binds `Obstacles` under the name "obstacles" through the shared installer template.
 */
#include "engine/scene/services/Installer.h"
#include "game/actors/locomotion/Obstacles.h"

namespace fernwick {

class ObstaclesInstaller final : public ComponentsInstaller<ObstaclesInstaller, Binds<"obstacles", Obstacles>> {};

}  // namespace fernwick
