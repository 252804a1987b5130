/*
 * Binds the effects pool as a service, read from the setting named "pooling".
 */
#include "engine/scene/services/Installer.h"
#include "game/pooling/particles/ParticlesPooling.h"

namespace fernwick {

class ParticlesPoolingInstaller final
    : public ComponentsInstaller<ParticlesPoolingInstaller, Binds<"pooling", ParticlesPooling>> {};

}  // namespace fernwick
