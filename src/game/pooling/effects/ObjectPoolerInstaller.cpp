/*
 * Binds the ObjectPooler given as "objectPooler" through the ComponentsInstaller template.
 */
#include "engine/scene/services/Installer.h"
#include "game/pooling/effects/ObjectPooler.h"

namespace fernwick {

class ObjectPoolerInstaller final
    : public ComponentsInstaller<ObjectPoolerInstaller, Binds<"objectPooler", ObjectPooler>> {};

}  // namespace fernwick
