/*
 * Lists the grabber and the hand colliders, each under its key, as template arguments of the base;
 * the class body stays empty.
 */
#include "engine/scene/services/Installer.h"
#include "game/grab/hand/HandsGrabber.h"
#include "game/grab/rig/HandsColliders.h"

namespace fernwick {

class VRCoreInstaller final : public ComponentsInstaller<VRCoreInstaller, Binds<"handsGrabber", HandsGrabber>,
                                                         Binds<"handsColliders", HandsColliders>> {};

}  // namespace fernwick
