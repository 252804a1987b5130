/*
 * Binds the Dishwasher set under "dishwasher" as a service for others.
 */
#include "engine/scene/services/Installer.h"
#include "game/messes/dishwasher/Dishwasher.h"

namespace fernwick {

class DishwasherInstaller final : public ComponentsInstaller<DishwasherInstaller, Binds<"dishwasher", Dishwasher>> {};

}  // namespace fernwick
