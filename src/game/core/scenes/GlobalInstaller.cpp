/*
 * Creates the scene loader from its prefab, binds it, then initializes the global services found
 * in the container.
 */
#include "game/core/scenes/GlobalInstaller.h"

#include "engine/base/TypeName.h"
#include "game/core/scenes/SceneLoadingService.h"

namespace fernwick {

void GlobalInstaller::Describe(Schema<GlobalInstaller>& schema) {
    schema.Required("sceneLoadingServicePrefab", &GlobalInstaller::_sceneLoadingServicePrefab);
}

void GlobalInstaller::InstallBindings(Container& services) {
    const SceneObject& loader = Instantiate(*_sceneLoadingServicePrefab, &Owner());
    // Bound before the loop, so that `ResolveAll` can already see it. A service bound after the
    // loop would not be initialized by it.
    services.Bind(loader.GetComponent<SceneLoadingService>()).AsEverything();

    for (IGlobalInitializable* service : services.ResolveAll<IGlobalInitializable>()) {
        Log::Info("[GlobalInstaller] Initializing {}", TypeName(typeid(*service)));
        service->OnInitialize();
    }
}

}  // namespace fernwick
