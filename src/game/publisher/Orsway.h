#pragma once

#include <string>
#include <string_view>

#include "engine/base/Delegate.h"
#include "game/core/Game.h"

namespace fernwick {

class IRemoteGameConfig;
struct OrswayCrossPromoConfig;
struct OrswayGameSettings;
struct OrswayInfo;

/// The publisher's kit, as the game sees it: advertisements, analytics and remote configuration.
/// Any of it may be called before the kit is initialised; events are then dropped and advertisements refused.
namespace Orsway {

void Init(std::string_view gameId, IRemoteGameConfig& remoteGameConfigInstance);
/// True once the remote values are in place. Poll it: there is no event.
bool Initialized();

const std::string& AppVersion();
const OrswayInfo& Info();
int EventSeq();
/// Whether the server has put this installation in debug mode.
bool IsDebug();
const OrswayCrossPromoConfig& CrossPromoConfig();
/// Holds the address and key of the publisher's cloud service, among others.
const OrswayGameSettings& GameSettings();
std::string GetLocalizedText(std::string_view key, std::initializer_list<std::string_view> values = {});

void ShowRatePopup();
void ShowGDPRPopup();

// Advertisements. A callback runs exactly once, at once if nothing is shown, unless its owner is destroyed first:
//     Orsway::ShowRewarded("rew_shop_money", {this, &ToolItem::OnAdWatched});

/// False when the provider needs a network that is not there.
bool AreAdsReachable();

bool RewardedAvailable(std::string_view placement);
inline bool RewardedButtonActive(std::string_view placement) { return RewardedAvailable(placement); }
/// The callback hears whether the reward was earned.
void ShowRewarded(std::string_view placement, Delegate<bool> onRewardedCallback);
bool IsRewardedShowing();

bool InterstitialAvailable(std::string_view placement);
/// True if one is being shown. `showAlways` skips the time gates and the placement's switch.
bool ShowInterstitial(std::string_view placement, Delegate<> onInterstitialCallback = {}, bool showAlways = false);
bool IsInterstitialShowing();

/// Remembered until there is a banner to show.
void ShowBanner();
void HideBanner();
void StartBannerAutoRefresh();
void StopBannerAutoRefresh();

// Analytics

/// One of the game's own events, which the remote document can switch off.
void SendEvent(std::string eventName, std::string context = {});
void SendEvent(std::string eventName, int level, int stage, std::string context);
void LogGameLoadTime();

/// The context is the level's name, or a JSON object.
void LevelStart(int level, const std::string& context = {});
void LevelComplete(int level, const std::string& context = {});
void LevelFail(int level, const std::string& context = {});
void StageStart(int level, int stage, const std::string& context = {});
void StageComplete(int level, int stage, const std::string& context = {});
void StageFail(int level, int stage, const std::string& context = {});

void SoftIncome(int amount, int total, std::string_view place);
void SoftOutcome(int amount, int total, std::string_view place);
void HardIncome(int amount, int total, std::string_view place);
void HardOutcome(int amount, int total, std::string_view place);

void ProgressionStart(std::string_view world, std::string_view stage, int seq);
void ProgressionCompleted(std::string_view world, std::string_view stage, int seq, int duration);
void ProgressionFailed(std::string_view world, std::string_view stage, int seq);

void SendEventPromoShow(std::string_view promoTargetAppName, std::string placement);
void SendEventPromoClick(std::string_view promoTargetAppName, std::string placement);

/// Attaches a fact to any later crash report.
void PyrrinCustomKey(std::string_view key, std::string_view value);
/// Reports an exception that the game has caught itself.
void LogException(std::string_view exception, std::string_view stackTrace = {});

}  // namespace Orsway
}  // namespace fernwick
