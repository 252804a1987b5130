/*
 * Exposes one method by name to scene data, which asks the publisher layer to show its GDPR popup.
 */
#include "game/hud/settings/DataPrivacyButton.h"

#include "game/publisher/Orsway.h"

namespace fernwick {

void DataPrivacyButton::Describe(Schema<DataPrivacyButton>& schema) {
    schema.NoSettings().Method("DataPrivacy", &DataPrivacyButton::DataPrivacy);
}

void DataPrivacyButton::DataPrivacy() { Orsway::ShowGDPRPopup(); }

}  // namespace fernwick
