/*
 * Maps the keys of the publisher's asset to the members of `OrswaySettings`, for the load in
 * `OrswayManager::Init`.
 */
#include "game/publisher/OrswaySettings.h"

#include "engine/assets/Schema.h"

namespace fernwick {

void OrswaySettings::Describe(Schema<OrswaySettings>& schema) {
    // Only the bundle identifier is mandatory; the other keys are optional, and `requestTimeout`
    // starts out at 2 s.
    schema.Required("bundleId", &OrswaySettings::bundleId)
        .Field("serverUrl", &OrswaySettings::serverUrl)
        .Field("appToken", &OrswaySettings::appToken)
        .Field("adSdkKey", &OrswaySettings::adSdkKey)
        .Field("storePageUrl", &OrswaySettings::storePageUrl)
        .Field("gdprTermOfUseLink", &OrswaySettings::gdprTermOfUseLink)
        .Field("gdprPrivacyPolicyLink", &OrswaySettings::gdprPrivacyPolicyLink)
        .Field("requestTimeout", &OrswaySettings::requestTimeout);
}

}  // namespace fernwick
