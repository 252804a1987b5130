#include "game/guests/fights/EyesOverlayEffectorInstaller.h"

#include "game/guests/fights/EyesOverlayEffector.h"

namespace fernwick {

void EyesOverlayEffectorInstaller::Describe(Schema<EyesOverlayEffectorInstaller>& schema) {
    schema.Required("eyesOverlayEffector", &EyesOverlayEffectorInstaller::_eyesOverlayEffector);
}

void EyesOverlayEffectorInstaller::InstallBindings(Container& services) { services.Bind(_eyesOverlayEffector); }

}  // namespace fernwick
