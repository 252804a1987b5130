#pragma once

#include <string>
#include <vector>

#include "game/publisher/config/IRemoteGameConfig.h"

namespace fernwick {

/// The values of this game that its publisher can change without an update. Read them when they are needed: until
/// the kit is initialised they are the ones given here.
struct RemoteGameConfig final : IRemoteGameConfig {
    void Read(const RemoteReader& read) override;

    /// Whether an interstitial may interrupt this set piece. Letter case does not count.
    bool AllowsInterstitialIn(std::string_view eventName) const;

    /// How a set piece's button unlocks: 0 with an advertisement before every start, 1 with one for the rest of the
    /// run, 2 with one for good, 3 without any.
    int EventType = 0;
    bool DebugOn = false;  ///< Shows the debug button.
    /// Seconds between attempts to show an interstitial. A server's value that is not a number of seconds between
    /// `MinSecondsBetweenInterstitials` (with the countdown) and `MaxAdTimingSeconds` is refused, and this one kept.
    float interstisialCooldown = 60;
    float interstisialUITimer = 15;  ///< Seconds of countdown before one; refused as the cooldown is.
    std::vector<std::string> interstitialInEvent;
    std::string rateUsQuestId = "bring_cake";  ///< The quest after which we ask for a rating; empty for never.
    bool grabTaskRewardItemOnClaim = true;     ///< A claimed reward goes straight into the hand.
    bool unlockTaskItemsWithAd = true;         ///< An earned task item still takes a rewarded advertisement.
};

/// However a server tunes them, two of the breaks that stop the game never come closer than this.
inline constexpr float MinSecondsBetweenInterstitials = 30;
/// Longer than any break could sensibly wait, and short enough to count down in a float.
inline constexpr float MaxAdTimingSeconds = 24 * 60 * 60;

/// What ties this game to its publisher.
namespace OrswayConfig {

inline constexpr std::string_view GameId = "01JC8F3RNW1CKQ7M2V5X9TZH4B";
inline constexpr std::string_view AD_GAMEPLAY_INT = "int_gameplay";

/// Starts the kit. It is called before the first scene loads, and does not wait.
void Init();
RemoteGameConfig& RemoteConfig();

}  // namespace OrswayConfig
}  // namespace fernwick
