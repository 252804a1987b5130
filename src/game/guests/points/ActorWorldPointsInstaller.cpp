/*
 * Binds ActorWorldPoints under the name "worldPoints" through template arguments alone, with an
 * empty class body.
 */
#include "engine/scene/services/Installer.h"
#include "game/guests/points/ActorWorldPoints.h"

namespace fernwick {

class ActorWorldPointsInstaller final
    : public ComponentsInstaller<ActorWorldPointsInstaller, Binds<"worldPoints", ActorWorldPoints>> {};

}  // namespace fernwick
