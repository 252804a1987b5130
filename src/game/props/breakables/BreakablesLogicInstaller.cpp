/*
 * Binds a new `BreakablesLogic` into the container, from which each `Breakable` has its own
 * reference filled on injection.
 */
#include "game/props/breakables/BreakablesLogicInstaller.h"

#include "game/props/breakables/Breakable.h"

namespace fernwick {

void BreakablesLogicInstaller::Describe(Schema<BreakablesLogicInstaller>& schema) { schema.NoSettings(); }

void BreakablesLogicInstaller::InstallBindings(Container& services) { services.BindNew<BreakablesLogic>(); }

}  // namespace fernwick
