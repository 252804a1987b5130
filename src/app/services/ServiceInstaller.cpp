#include "app/services/ServiceInstaller.h"

#include "game/player/camera/CameraService.h"
#include "game/player/camera/CameraShakeService.h"
#include "game/player/hands/HandsGrabberHeldItemProvider.h"
#include "game/player/items/tools/ToolPickupService.h"
#include "game/player/melee/MeleeAttackService.h"
#include "game/player/pause/GamePauseService.h"
#include "game/player/throw/ThrowService.h"
#include "game/player/zones/PlayerZoneInteractionService.h"
#include "game/publisher/analytics/MobileCustomAnalytics.h"

namespace fernwick {

void ServiceInstaller::Describe(Schema<ServiceInstaller>& schema) { schema.NoSettings(); }

void ServiceInstaller::InstallBindings(Container& services) {
    services.BindNew<HandsGrabberHeldItemProvider>().As<IHeldItemProvider>();
    services.BindNew<CameraService>();
    services.BindNew<CameraShakeService>();
    services.BindNew<PlayerZoneInteractionService>().OnRequest();
    services.BindNew<ToolPickupService>().OnRequest();
    services.BindNew<MeleeAttackService>();
    services.BindNew<ThrowService>();
    services.BindNew<MobileCustomAnalytics>().OnRequest();
    services.BindNew<GamePauseService>().OnRequest();
}

}  // namespace fernwick
