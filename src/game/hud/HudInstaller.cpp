/*
 * Binds the popup service as a new object, while the flying money effect is taken from the scene.
 */
#include "game/hud/HudInstaller.h"

#include "game/hud/money/FlyingMoneyEffect.h"
#include "game/hud/popups/PopupService.h"

namespace fernwick {

void HudInstaller::Describe(Schema<HudInstaller>& schema) { schema.NoSettings(); }

void HudInstaller::InstallBindings(Container& services) {
    services.BindNew<PopupService>();
    services.BindFromScene<FlyingMoneyEffect>();
}

}  // namespace fernwick
