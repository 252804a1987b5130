/*
 * Carries settings over from the kit's older JSON file into the preferences. `LoadSettings`
 * decides whether there is anything to carry, `Parse` builds a whole record with defaults for
 * absent keys, and `Store` writes it. Parsing ends before the first write, so a file that fails to
 * parse changes no preference.
 */
#include "game/publisher/OrswaySavedSettings.h"

#include "engine/assets/Codec.h"
#include "engine/base/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Preferences.h"
#include "game/core/Game.h"
#include "game/publisher/OrswayKeys.h"

namespace fernwick {
namespace {

constexpr std::string_view FileName = "OrswaySettings.json";
/// Settings of a few hundred bytes: a larger file is damaged, and is not read whole on every start.
constexpr size_t MaxFileSize = 64 << 10;

OrswaySavedSettings Parse(std::string_view json) {
    const Data data = Data::Parse(json, FileName);
    // Valid JSON can still be an array or a bare number, which has no keys to look up.
    if (!data.IsObject()) data.Fail("expected an object");
    const auto text = [&](std::string_view key) { return data.Get<std::string>(key, {}); };
    // The attribution is filled by position, so these must keep the order of the fields in
    // `InstallAttribution`; as they are strings alike, a swap would still compile.
    return {.deviceId = text("deviceId"),
            .attribution = {text("source"), text("campaign"), text("creative"), text("tracker"),
                            text("externalDeviceId"), text("sourceAppId")},
            .offlineTime = data.Get("offlineTime", 0.0f),
            .level = data.Get("level", 0),
            .stage = data.Get("stage", 0),
            .trackingPopupShown = data.Get("trackingPopupShown", false),
            .registeredSKAD = data.Get("registeredSKAD", false)};
}

void Store(const OrswaySavedSettings& settings) {
    Preferences::SetString(OrswayKeys::DeviceId, settings.deviceId);
    Preferences::SetFloat(OrswayKeys::OfflineTime, settings.offlineTime);
    Preferences::SetInt(OrswayKeys::Level, settings.level);
    Preferences::SetInt(OrswayKeys::Stage, settings.stage);
    Preferences::SetInt(OrswayKeys::TrackingPopupShown, settings.trackingPopupShown);
    Preferences::SetInt(OrswayKeys::RegisteredSkad, settings.registeredSKAD);
    // Stays last because it also calls `Preferences::Save`, which then covers the values set
    // above.
    settings.attribution.Save();
}

}  // namespace

void OrswaySavedSettings::LoadSettings() {
    const std::filesystem::path file = Paths::DataFolder() / FileName;
    if (Preferences::Has(OrswayKeys::DeviceId) || !Files::Exists(file)) return;
    try {
        Store(Parse(Files::Read(file, MaxFileSize).value_or("")));
    } catch (const ContentError& error) {
        Log::Warning("Error loading settings from JSON: {}", error.what());
    }
}

}  // namespace fernwick
