#include "game/spatial/queries/AsyncPhysicsQueryFactoryInstaller.h"

namespace fernwick {

void AsyncPhysicsQueryFactoryInstaller::Describe(Schema<AsyncPhysicsQueryFactoryInstaller>& schema) {
    schema.Required("asyncPhysicsQueryFactory", &AsyncPhysicsQueryFactoryInstaller::_asyncPhysicsQueryFactory);
}

void AsyncPhysicsQueryFactoryInstaller::InstallBindings(Container& services) {
    services.Bind(_asyncPhysicsQueryFactory);
}

}  // namespace fernwick
