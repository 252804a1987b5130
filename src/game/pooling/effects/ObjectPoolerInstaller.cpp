#include "game/pooling/effects/ObjectPoolerInstaller.h"

namespace fernwick {

void ObjectPoolerInstaller::Describe(Schema<ObjectPoolerInstaller>& schema) {
    schema.Required("objectPooler", &ObjectPoolerInstaller::_objectPooler);
}

void ObjectPoolerInstaller::InstallBindings(Container& services) { services.Bind(_objectPooler); }

}  // namespace fernwick
