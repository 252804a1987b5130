#include "game/grab/hand/VRCoreInstaller.h"

namespace fernwick {

void VRCoreInstaller::Describe(Schema<VRCoreInstaller>& schema) {
    schema.Required("handsGrabber", &VRCoreInstaller::_handsGrabber)
        .Required("handsColliders", &VRCoreInstaller::_handsColliders);
}

void VRCoreInstaller::InstallBindings(Container& services) {
    services.Bind(_handsGrabber);
    services.Bind(_handsColliders);
}

}  // namespace fernwick
