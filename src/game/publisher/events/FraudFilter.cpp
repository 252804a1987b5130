/*
 * Keeps a flag in Preferences and drops the events of an installation that carries it.
 * CheckFraudInstallation changes the flag, BlockFraudEvents acts on it, and two more stored keys
 * remember which of the two permitted events has been used.
 */
#include "game/publisher/events/FraudFilter.h"

#include <algorithm>

#include "engine/base/Lists.h"
#include "engine/platform/Preferences.h"
#include "game/core/Game.h"
#include "game/publisher/OrswayKeys.h"

namespace fernwick {
namespace {

constexpr std::string_view TrustedInstaller = "com.android.vending";

/// The rules that are no country's.
enum class FraudRule { none, all };

bool HasFraudRule(std::span<const std::string> rules, std::string_view rule) { return Contains(rules, rule); }

// True on the first call for a key, false afterwards until the key is deleted.
bool UseUpPass(std::string_view key) {
    if (Preferences::Has(key)) return false;
    Preferences::SetInt(key, 1);
    Preferences::Save();
    return true;
}

}  // namespace

bool FraudFilter::IsFlagged() { return Preferences::GetInt(OrswayKeys::Fraud) == 1; }

void FraudFilter::CheckFraudInstallation(std::span<const std::string> rules, std::string_view country,
                                         std::string_view installer) {
    // This rule outranks the others: "none" beside "all" still clears the flag. Deleting both keys
    // renews the passes.
    if (HasFraudRule(rules, EnumName(FraudRule::none))) {
        Preferences::SetInt(OrswayKeys::Fraud, 0);
        Preferences::Delete(OrswayKeys::SendFraudAppStart);
        Preferences::Delete(OrswayKeys::SendFraudAppStore);
    } else if (installer != TrustedInstaller &&
               (HasFraudRule(rules, country) || HasFraudRule(rules, EnumName(FraudRule::all)))) {
        // When neither branch applies, an earlier flag stays, even if the installer is the trusted
        // one.
        Preferences::SetInt(OrswayKeys::Fraud, 1);
    }
    Preferences::Save();
}

bool FraudFilter::BlockFraudEvents(std::string_view eventName) {
    if (!IsFlagged()) return false;
    // Asking spends the pass, so call this only for an event that is about to be sent.
    if (eventName == "app_start") return !UseUpPass(OrswayKeys::SendFraudAppStart);
    if (eventName == "app_store") return !UseUpPass(OrswayKeys::SendFraudAppStore);
    return true;
}

}  // namespace fernwick
