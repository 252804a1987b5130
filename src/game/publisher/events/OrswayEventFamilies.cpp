// The events of the `Orsway` facade: each name, and the layout of its context.
#include "engine/platform/Preferences.h"
#include "game/core/Game.h"
#include "game/publisher/Orsway.h"
#include "game/publisher/OrswayKeys.h"
#include "game/publisher/OrswayManager.h"

namespace fernwick {
namespace {

OrswayManager& Kit() { return OrswayManager::Instance(); }
// Goes to SendEvent directly, so the switch for custom events does not stop the events built on
// this helper.
void Send(const OrswayEvent& event) { Kit().Events().SendEvent(event); }

// A plain context is taken for the level's name: "Bridge" becomes {"level_name":"Bridge"}. One
// that starts with '{' passes as ready-made JSON, and an empty one stays empty.
void SendLevelEvent(const char* name, int level, const std::string& context) {
    const bool isName = !context.empty() && !context.starts_with('{');
    // The explicit 0 keeps BuildRecord from filling in the stored stage.
    Send({name, isName ? Data::Object().Set("level_name", context).ToString() : context, level, 0});
}

void SendCurrencyEvent(const char* name, int amount, int total, std::string_view place) {
    // Level and stage are left unset, so the record carries the stored ones.
    Send({name, Data::Object().Set("amount", amount).Set("total", total).Set("place", place).ToString()});
}

// Returns the object rather than its text, so that ProgressionCompleted can still add the
// duration.
Data Progression(std::string_view world, std::string_view stage, int seq) {
    return Data::Object().Set("world", world).Set("stage", stage).Set("seq", seq);
}

void SendPromoEvent(const char* name, std::string_view target, std::string placement) {
    // The placement has a field of its own in the record, so it stays out of the context.
    Send({.name = name,
          .context = Data::Object().Set("promo_target_app_name", target).ToString(),
          .placement = std::move(placement)});
}

}  // namespace

// Has no level or stage of its own, so BuildRecord takes both from Preferences. The overload below
// fixes them, even at 0.
void Orsway::SendEvent(std::string eventName, std::string context) {
    Kit().Events().SendCustomEvent({std::move(eventName), std::move(context)});
}

void Orsway::SendEvent(std::string eventName, int level, int stage, std::string context) {
    Kit().Events().SendCustomEvent({std::move(eventName), std::move(context), level, stage});
}

void Orsway::LevelStart(int level, const std::string& context) {
    SendLevelEvent("level_start", level, context);
    // Events that come later without a level, such as the currency ones, take this stored value.
    Preferences::SetInt(OrswayKeys::Level, level);
    Preferences::Save();
    // This key receives the number as text, even when the context names the level.
    PyrrinCustomKey("level_name", std::to_string(level));
    Kit().Ping().SetLevelStarted(true);
}

void Orsway::LevelComplete(int level, const std::string& context) {
    SendLevelEvent("level_complete", level, context);
    Kit().Ping().SetLevelStarted(false);

    const std::span<const LevelEndToken> tokens = Kit().RemoteConfig().GetParsedTokens();
    // The first entry for the level decides. If its token is empty, nothing is tracked, even if
    // another entry for that level follows.
    const auto token = std::ranges::find(tokens, level, &LevelEndToken::endLevel);
    if (token != tokens.end() && !token->endToken.empty()) {
        // The attribution and analytics providers are called directly, so the drop rules of
        // SendEvent do not hold these calls back.
        Kit().Providers().attribution->TrackEvent(token->endToken, "level", std::to_string(level));
    }
    // Requiring a positive level means that a quorvelLevelEnd of 0 or less matches nothing, not
    // even a completed level 0.
    if (level > 0 && level == GameSettings().quorvelLevelEnd) Kit().Providers().analytics->QuorvelLevelEnd(level);
}

void Orsway::LevelFail(int level, const std::string& context) {
    SendLevelEvent("level_fail", level, context);
    Kit().Ping().SetLevelStarted(false);
}

void Orsway::StageStart(int level, int stage, const std::string& context) {
    // Unlike in the level events, the context goes out as given and a plain text is not wrapped.
    Send({"stage_start", context, level, stage});
    // Only the stage is stored. The level passed here serves this event alone, and later events
    // without one keep the level that LevelStart stored.
    Preferences::SetInt(OrswayKeys::Stage, stage);
    Preferences::Save();
}

void Orsway::StageComplete(int level, int stage, const std::string& context) {
    Send({"stage_complete", context, level, stage});
}

void Orsway::StageFail(int level, int stage, const std::string& context) {
    Send({"stage_fail", context, level, stage});
}

void Orsway::SoftIncome(int amount, int total, std::string_view place) {
    SendCurrencyEvent("soft_income", amount, total, place);
}

// Only the event's name tells spending from earning; the amount is passed on with the sign it came
// with.
void Orsway::SoftOutcome(int amount, int total, std::string_view place) {
    SendCurrencyEvent("soft_outcome", amount, total, place);
}

void Orsway::HardIncome(int amount, int total, std::string_view place) {
    SendCurrencyEvent("hard_income", amount, total, place);
}

void Orsway::HardOutcome(int amount, int total, std::string_view place) {
    SendCurrencyEvent("hard_outcome", amount, total, place);
}

void Orsway::ProgressionStart(std::string_view world, std::string_view stage, int seq) {
    Send({"progression_start", Progression(world, stage, seq).ToString()});
}

void Orsway::ProgressionCompleted(std::string_view world, std::string_view stage, int seq, int duration) {
    // The duration is appended to the shared context in whatever unit the caller uses.
    Send({"progression_completed", Progression(world, stage, seq).Set("duration", duration).ToString()});
}

void Orsway::ProgressionFailed(std::string_view world, std::string_view stage, int seq) {
    Send({"progression_failed", Progression(world, stage, seq).ToString()});
}

void Orsway::SendEventPromoShow(std::string_view promoTargetAppName, std::string placement) {
    SendPromoEvent("promo_show", promoTargetAppName, std::move(placement));
}

void Orsway::SendEventPromoClick(std::string_view promoTargetAppName, std::string placement) {
    SendPromoEvent("promo_click", promoTargetAppName, std::move(placement));
}

}  // namespace fernwick
