#include "game/publisher/OrswayConfig.h"

#include "engine/base/Strings.h"
#include "engine/scene/System.h"
#include "game/core/Game.h"
#include "game/publisher/Orsway.h"
#include "game/publisher/config/RemoteReader.h"

namespace fernwick {
namespace {

struct RemoteGameConfigHolder : System {
    RemoteGameConfig config;
};

}  // namespace

void RemoteGameConfig::Read(const RemoteReader& read) {
    read("EventType", EventType);
    read("DebugOn", DebugOn);
    read("interstisialCooldown", interstisialCooldown);
    read("interstisialUITimer", interstisialUITimer);
    read("interstitialInEvent", interstitialInEvent);
    read("rateUsQuestId", rateUsQuestId);
    read("grabTaskRewardItemOnClaim", grabTaskRewardItemOnClaim);
    read("unlockTaskItemsWithAd", unlockTaskItemsWithAd);
}

bool RemoteGameConfig::AllowsInterstitialIn(std::string_view eventName) const {
    return std::ranges::any_of(interstitialInEvent,
                               [&](const auto& name) { return EqualsIgnoringCase(name, eventName); });
}

void OrswayConfig::Init() { Orsway::Init(GameId, RemoteConfig()); }

RemoteGameConfig& OrswayConfig::RemoteConfig() { return GetSystem<RemoteGameConfigHolder>().config; }

}  // namespace fernwick
