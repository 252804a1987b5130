#include "game/guests/lifecycle/ActorsLifecycleInstaller.h"

#include "game/guests/lifecycle/ActorsLifecycle.h"

namespace fernwick {

void ActorsLifecycleInstaller::Describe(Schema<ActorsLifecycleInstaller>& schema) {
    schema.Required("actorsLifecycle", &ActorsLifecycleInstaller::actorsLifecycle);
}

void ActorsLifecycleInstaller::InstallBindings(Container& services) { services.Bind(actorsLifecycle); }

}  // namespace fernwick
