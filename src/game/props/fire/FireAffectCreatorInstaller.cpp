/*
 * Binds the FireAffectCreator component under the name "fireAffectCreator" by way of the shared
 * components installer.
 */
#include "engine/scene/services/Installer.h"
#include "game/props/fire/FireAffectCreator.h"

namespace fernwick {

class FireAffectCreatorInstaller final
    : public ComponentsInstaller<FireAffectCreatorInstaller, Binds<"fireAffectCreator", FireAffectCreator>> {};

}  // namespace fernwick
