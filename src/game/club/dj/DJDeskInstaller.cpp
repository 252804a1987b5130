#include "game/club/dj/DJDeskInstaller.h"

#include "game/club/dj/DJDesk.h"

namespace fernwick {

void DJDeskInstaller::Describe(Schema<DJDeskInstaller>& schema) {
    schema.Required("djDesk", &DJDeskInstaller::_djDesk);
}

void DJDeskInstaller::InstallBindings(Container& services) { services.Bind(_djDesk); }

}  // namespace fernwick
