#include "engine/scene/services/Installer.h"
#include "game/aquarium/shark/Shark.h"
#include "game/aquarium/shark/SharkBiteDetector.h"

namespace fernwick {

/// Lets the guests who watch, tease and feed the shark, and those it bites, find it and its bites.
class SharkInstaller final
    : public ComponentsInstaller<SharkInstaller, Binds<"shark", Shark>, Binds<"biteDetector", SharkBiteDetector>> {};

}  // namespace fernwick
