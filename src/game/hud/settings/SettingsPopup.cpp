/*
 * Hides the settings panel at start and fills in its version label.
 */
#include "game/hud/settings/SettingsPopup.h"

#include "game/publisher/Orsway.h"
#include "game/publisher/OrswayInfo.h"

namespace fernwick {

void SettingsPopup::Describe(Schema<SettingsPopup>& schema) {
    schema.Extends<Popup>()
        .Required("canvasGroup", &SettingsPopup::_canvasGroup)
        .Required("backButton", &SettingsPopup::_backButton)
        .Required("versionText", &SettingsPopup::_versionText);
}

void SettingsPopup::Start() {
    // Called directly, because going through the service would close whichever popup is open.
    OnHide();
    const OrswayInfo& info = Orsway::Info();
    // Version 1.2 with code 34 reads "v1.2(34)"; without a code it reads "v1.2".
    const std::string build = info.buildVersionCode.empty() ? "" : "(" + info.buildVersionCode + ")";
    _versionText->SetText("v" + info.appVersion + build);
}

}  // namespace fernwick
