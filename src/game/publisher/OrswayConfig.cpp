/*
 * Reads the game's remotely tuned values and puts back the built-in advertisement timings where
 * the received ones fail a range check. The game and the kit share one configuration object, held
 * by a system: `Init` hands the kit a reference to it, and `Read` later overwrites its fields in
 * place.
 */
#include "game/publisher/OrswayConfig.h"

#include <cmath>

#include "engine/base/Log.h"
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

/// A break stops the game for seconds: a server that sent 0 here would have one every few seconds.
void RefuseUnsafeAdTimings(RemoteGameConfig& config) {
    // A default-constructed configuration holds the header's initialisers, so the fallbacks are 60
    // s and 15 s and follow any change made there.
    const RemoteGameConfig builtIn;
    const auto refuse = [](std::string_view name, float& value, float kept) {
        Log::Warning("[Orsway] Refused {} of {} s from the remote configuration, and kept {} s", name, value, kept);
        value = kept;
    };
    const auto isUsable = [](float seconds) {
        return std::isfinite(seconds) && seconds > 0 && seconds <= MaxAdTimingSeconds;
    };
    float& cooldown = config.interstisialCooldown;
    float& countdown = config.interstisialUITimer;
    // The countdown is settled first because the next check adds it to the cooldown. With a
    // countdown of 15, a cooldown of 10 gives 25, below 30, and goes back to 60; one of 20 gives
    // 35 and stays.
    if (!isUsable(countdown)) refuse("interstisialUITimer", countdown, builtIn.interstisialUITimer);
    if (!isUsable(cooldown) || cooldown + countdown < MinSecondsBetweenInterstitials) {
        refuse("interstisialCooldown", cooldown, builtIn.interstisialCooldown);
    }
}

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
    // Has to follow the reads, since it checks the values they have just written.
    RefuseUnsafeAdTimings(*this);
}

bool RemoteGameConfig::AllowsInterstitialIn(std::string_view eventName) const {
    return std::ranges::any_of(interstitialInEvent,
                               [&](const auto& name) { return EqualsIgnoringCase(name, eventName); });
}

void OrswayConfig::Init() { Orsway::Init(GameId, RemoteConfig()); }

RemoteGameConfig& OrswayConfig::RemoteConfig() { return GetSystem<RemoteGameConfigHolder>().config; }

}  // namespace fernwick
