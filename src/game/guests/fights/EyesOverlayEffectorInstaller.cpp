/*
 * Declares an installer for the effector through a base template, with no code of its own.
 */
#include "engine/scene/services/Installer.h"
#include "game/guests/fights/EyesOverlayEffector.h"

namespace fernwick {

class EyesOverlayEffectorInstaller final
    : public ComponentsInstaller<EyesOverlayEffectorInstaller, Binds<"eyesOverlayEffector", EyesOverlayEffector>> {};

}  // namespace fernwick
