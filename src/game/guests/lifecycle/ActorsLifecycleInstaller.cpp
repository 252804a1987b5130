/*
 * Binds the scene's ActorsLifecycle into the service container, under the field name
 * actorsLifecycle.
 */
#include "engine/scene/services/Installer.h"
#include "game/guests/lifecycle/ActorsLifecycle.h"

namespace fernwick {

class ActorsLifecycleInstaller final
    : public ComponentsInstaller<ActorsLifecycleInstaller, Binds<"actorsLifecycle", ActorsLifecycle>> {};

}  // namespace fernwick
