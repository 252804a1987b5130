#include "game/actors/registry/ActorsContainerInstaller.h"

namespace fernwick {

void ActorsContainerInstaller::Describe(Schema<ActorsContainerInstaller>& schema) {
    schema.Required("actorsContainer", &ActorsContainerInstaller::_actorsContainer);
}

}  // namespace fernwick
