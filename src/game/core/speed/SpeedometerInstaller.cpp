#include "game/core/speed/SpeedometerInstaller.h"

namespace fernwick {

void SpeedometerInstaller::Describe(Schema<SpeedometerInstaller>& schema) {
    schema.Required("speedometerSystem", &SpeedometerInstaller::_speedometerSystem);
}

void SpeedometerInstaller::InstallBindings(Container& services) { services.Bind(_speedometerSystem); }

}  // namespace fernwick
