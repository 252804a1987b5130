/*
 * Declares the installer through its base alone, pairing the name "pooling" with the pool.
 */
#include "engine/scene/services/Installer.h"
#include "game/grab/pool/PickupPooling.h"

namespace fernwick {

class PickupPoolingInstaller final
    : public ComponentsInstaller<PickupPoolingInstaller, Binds<"pooling", PickupPooling>> {};

}  // namespace fernwick
