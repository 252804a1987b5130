/*
 * Makes the pickup services known to the container and takes no settings of its own. All four are
 * bound by type alone, so whoever needs one can ask for it by type.
 */
#include "game/grab/pickups/PickupServicesInstaller.h"

#include "game/grab/pickups/PickupsLogic.h"
#include "game/grab/pickups/PickupsRegistry.h"
#include "game/grab/upkeep/PickupPhysicsCullingService.h"
#include "game/grab/upkeep/PickupRespawnSafetyService.h"

namespace fernwick {

void PickupServicesInstaller::Describe(Schema<PickupServicesInstaller>& schema) { schema.NoSettings(); }

void PickupServicesInstaller::InstallBindings(Container& services) {
    services.BindNew<PickupsLogic>();
    services.BindNew<PickupsRegistry>();
    services.BindNew<PickupRespawnSafetyService>();
    services.BindNew<PickupPhysicsCullingService>();
}

}  // namespace fernwick
