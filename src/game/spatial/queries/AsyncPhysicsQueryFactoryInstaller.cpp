/*
 * Declares an installer with one binding, from the key "asyncPhysicsQueryFactory" to the factory
 * type; its base template supplies the rest.
 */
#include "engine/scene/services/Installer.h"
#include "game/spatial/queries/AsyncPhysicsQueryFactory.h"

namespace fernwick {

class AsyncPhysicsQueryFactoryInstaller final
    : public ComponentsInstaller<AsyncPhysicsQueryFactoryInstaller,
                                 Binds<"asyncPhysicsQueryFactory", AsyncPhysicsQueryFactory>> {};

}  // namespace fernwick
