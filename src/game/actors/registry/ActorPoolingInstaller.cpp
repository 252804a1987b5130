#include "game/actors/registry/ActorPoolingInstaller.h"

namespace fernwick {

void ActorPoolingInstaller::Describe(Schema<ActorPoolingInstaller>& schema) {
    schema.Required("pooling", &ActorPoolingInstaller::_pooling);
}

}  // namespace fernwick
