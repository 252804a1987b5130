/*
 * Registers the game's services with the container it is given, so that which class serves a
 * request is decided in this one list. Most are bound under their own type.
 */
#include "app/services/ServiceInstaller.h"

#include "game/actors/body/health/PlayerDeathAnalyticsReporter.h"
#include "game/hud/ads/InterstitialService.h"
#include "game/hud/analytics/GamePointAnalyticsReporter.h"
#include "game/hud/connectivity/SatelliteService.h"
#include "game/hud/debug/DebugService.h"
#include "game/hud/money/FlyingMoneyEffect.h"
#include "game/hud/popups/PopupService.h"
#include "game/player/camera/CameraService.h"
#include "game/player/camera/CameraShakeService.h"
#include "game/player/hands/HandsGrabberHeldItemProvider.h"
#include "game/player/items/tools/ToolPickupService.h"
#include "game/player/melee/MeleeAttackService.h"
#include "game/player/pause/GamePauseService.h"
#include "game/player/throw/ThrowService.h"
#include "game/player/zones/PlayerZoneInteractionService.h"
#include "game/progress/activity/MinigameActivityService.h"
#include "game/progress/offers/ToolItemsLogic.h"
#include "game/publisher/analytics/MobileCustomAnalytics.h"
#include "game/quests/analytics/EconomyAnalyticsReporter.h"
#include "game/quests/analytics/QuestLevelAnalyticsReporter.h"

namespace fernwick {

// The installer offers nothing to set: the bindings are fixed in code.
void ServiceInstaller::Describe(Schema<ServiceInstaller>& schema) { schema.NoSettings(); }

void ServiceInstaller::InstallBindings(Container& services) {
    // Bound under its interface, so code that asks for the held item need not know that the hands
    // supply it. Another provider can take its place by changing this line alone.
    services.BindNew<HandsGrabberHeldItemProvider>().As<IHeldItemProvider>();
    services.BindNew<CameraService>();
    services.BindNew<CameraShakeService>();
    // OnRequest is chosen binding by binding, and plain BindNew goes without it, so a new service
    // needs that choice made for it.
    services.BindNew<PlayerZoneInteractionService>().OnRequest();
    services.BindNew<ToolPickupService>().OnRequest();
    services.BindNew<MeleeAttackService>();
    services.BindNew<ThrowService>();
    services.BindNew<MobileCustomAnalytics>().OnRequest();
    services.BindNew<GamePauseService>().OnRequest();
    services.BindNew<MinigameActivityService>().OnRequest();
    services.BindNew<PopupService>();
    // This binding and the next two take their objects from the scene instead of making new ones,
    // so these services depend on what the scene holds.
    services.BindFromScene<FlyingMoneyEffect>();
    services.BindFromScene<InterstitialService>();
    services.BindFromScene<SatelliteService>();
    services.BindNew<DebugService>().OnRequest();
    services.BindNew<ToolItemsLogic>();
    // These last four report analytics and are bound without OnRequest, unlike the
    // MobileCustomAnalytics binding above.
    services.BindNew<EconomyAnalyticsReporter>();
    services.BindNew<QuestLevelAnalyticsReporter>();
    services.BindNew<GamePointAnalyticsReporter>();
    services.BindNew<PlayerDeathAnalyticsReporter>();
}

}  // namespace fernwick
