/*
 * Binds a GrabHistory component into the scene's services under the key grabHistory.
 */
#include "engine/scene/services/Installer.h"
#include "game/grab/hand/GrabHistory.h"

namespace fernwick {

class GrabHistoryInstaller final : public ComponentsInstaller<GrabHistoryInstaller, Binds<"grabHistory", GrabHistory>> {
};

}  // namespace fernwick
