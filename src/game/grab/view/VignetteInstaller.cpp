/*
 * Makes an installer from a template that ties "vignette" to a Vignette.
 */
#include "engine/scene/services/Installer.h"
#include "game/grab/view/Vignette.h"

namespace fernwick {

class VignetteInstaller final : public ComponentsInstaller<VignetteInstaller, Binds<"vignette", Vignette>> {};

}  // namespace fernwick
