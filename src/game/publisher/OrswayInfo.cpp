/*
 * Carries the installation's identity and attribution from one run to the next through
 * `Preferences`. `LoadInstallation` advances the start counter and settles the device id, and
 * `LoadFirstTimeInstallInfo` reads the record of the first start or creates it. The latter needs
 * `appVersion` to be set beforehand. Both write back what they settled on and save before they
 * return.
 */
#include "game/publisher/OrswayInfo.h"

#include <limits>

#include "engine/platform/Device.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/WallClock.h"
#include "game/core/Game.h"
#include "game/publisher/OrswayKeys.h"

namespace fernwick {
namespace {

// One table drives both `Load` and `Save`, so the two cannot disagree on a key; a field left out
// of it would be lost between runs.
constexpr std::pair<std::string_view, std::string InstallAttribution::*> StoredAttribution[] = {
    {OrswayKeys::Source, &InstallAttribution::source},
    {OrswayKeys::Campaign, &InstallAttribution::campaign},
    {OrswayKeys::Creative, &InstallAttribution::creative},
    {OrswayKeys::Tracker, &InstallAttribution::tracker},
    {OrswayKeys::ExternalDeviceId, &InstallAttribution::externalDeviceId},
    {OrswayKeys::SourceAppId, &InstallAttribution::sourceAppId},
};

}  // namespace

InstallAttribution InstallAttribution::Load() {
    InstallAttribution attribution;
    for (const auto& [key, member] : StoredAttribution) attribution.*member = Preferences::GetString(key);
    return attribution;
}

void InstallAttribution::Save() const {
    for (const auto& [key, member] : StoredAttribution) Preferences::SetString(key, this->*member);
    Preferences::Save();
}

void OrswayInfo::LoadInstallation() {
    // Counted up to the largest int, where it stays: overflowing, it would be written back negative.
    const int earlierStarts = Preferences::GetInt(OrswayKeys::ORSWAY_GAME_START_COUNT);
    gameStartCount = earlierStarts == std::numeric_limits<int>::max() ? earlierStarts : earlierStarts + 1;
    deviceId = Preferences::GetString(OrswayKeys::DeviceId);
    // A new id is made only when none is stored; the write below lets the next start find it.
    if (deviceId.empty()) deviceId = Device::NewUniqueId();
    attribution = InstallAttribution::Load();

    Preferences::SetInt(OrswayKeys::ORSWAY_GAME_START_COUNT, gameStartCount);
    Preferences::SetString(OrswayKeys::DeviceId, deviceId);
    Preferences::Save();
}

void OrswayInfo::LoadFirstTimeInstallInfo() {
    // The second argument is used only while the key is absent. A first start on version 1.0
    // stores "1.0", and a later start on 1.2 still reads "1.0".
    firstGameInstallAppVersion = Preferences::GetString(OrswayKeys::InitAppVersion, appVersion);
    firstGameInstallTime = Preferences::GetInt(OrswayKeys::InitInstallTime, int(WallClock::UnixSeconds()));

    Preferences::SetString(OrswayKeys::InitAppVersion, firstGameInstallAppVersion);
    Preferences::SetInt(OrswayKeys::InitInstallTime, firstGameInstallTime);
    Preferences::Save();
}

}  // namespace fernwick
