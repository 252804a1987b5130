#include "game/pooling/particles/ParticlesPoolingInstaller.h"

namespace fernwick {

void ParticlesPoolingInstaller::Describe(Schema<ParticlesPoolingInstaller>& schema) {
    schema.Required("pooling", &ParticlesPoolingInstaller::_pooling);
}

void ParticlesPoolingInstaller::InstallBindings(Container& services) { services.Bind(_pooling); }

}  // namespace fernwick
