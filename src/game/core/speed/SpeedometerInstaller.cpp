/*
 * Declares an installer that binds `SpeedometerSystem` as a service under the name
 * `speedometerSystem`.
 */
#include "engine/scene/services/Installer.h"
#include "game/core/speed/SpeedometerSystem.h"

namespace fernwick {

class SpeedometerInstaller final
    : public ComponentsInstaller<SpeedometerInstaller, Binds<"speedometerSystem", SpeedometerSystem>> {};

}  // namespace fernwick
