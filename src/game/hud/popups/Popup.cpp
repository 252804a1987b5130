/*
 * Registers a popup under its key as soon as the service is injected; showing by key relies on
 * that entry.
 */
#include "game/hud/popups/Popup.h"

namespace fernwick {

void Popup::Describe(Schema<Popup>& schema) {
    schema.Required("key", &Popup::_key).Method("Show", &Popup::Show).Method("Hide", &Popup::Hide);
}

void Popup::Inject(Container& services) {
    services.Fill(_popupService);
    _popupService->RegisterPopup(*this);
}

}  // namespace fernwick
