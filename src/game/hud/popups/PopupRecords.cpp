/*
 * Names the settings that popup keys and the shared popup configuration add to a plain record; a
 * key adds none.
 */
#include "game/hud/popups/PopupRecords.h"

namespace fernwick {

void PopupKey::Describe(Schema<PopupKey>& schema) { schema.Extends<Record>(); }

void CommonPopupConfig::Describe(Schema<CommonPopupConfig>& schema) {
    schema.Extends<Record>().Field("nextPopupShowDelay", &CommonPopupConfig::NextPopupShowDelay);
}

}  // namespace fernwick
