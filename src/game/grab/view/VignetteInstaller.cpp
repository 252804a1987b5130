#include "game/grab/view/VignetteInstaller.h"

namespace fernwick {

void VignetteInstaller::Describe(Schema<VignetteInstaller>& schema) {
    schema.Required("vignette", &VignetteInstaller::_vignette);
}

}  // namespace fernwick
