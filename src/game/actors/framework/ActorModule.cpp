/*
 * Supplies the default binding, which a module may override to register itself differently.
 */
#include "game/actors/framework/ActorModule.h"

namespace fernwick {

void ActorModule::Bind(Container& services) { services.Bind(Ref<ActorModule>(this)).AsEverything(); }

}  // namespace fernwick
