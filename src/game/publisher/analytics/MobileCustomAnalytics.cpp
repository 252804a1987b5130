/*
 * Turns game happenings into publisher events, each with a fixed name and, except for a death, a
 * short text.
 */
#include "game/publisher/analytics/MobileCustomAnalytics.h"

#include "game/publisher/Orsway.h"

namespace fernwick {

// Doubled braces are how fmt writes single ones: "shop" and 5 give {incomeId: shop, amount: 5 }.
void MobileCustomAnalytics::SendIncomeEvent(std::string_view incomeId, int amount) const {
    // Not JSON, but it is what the publisher's reports take apart.
    Orsway::SendEvent("Income", fmt::format("{{incomeId: {0}, amount: {1} }}", incomeId, amount));
}

void MobileCustomAnalytics::SendRewardedItemEvent(std::string itemId) const {
    Orsway::SendEvent("RewardedItem", std::move(itemId));
}

void MobileCustomAnalytics::SendPurchasedItemEvent(std::string itemId) const {
    Orsway::SendEvent("PurchasedItem", std::move(itemId));
}

void MobileCustomAnalytics::SendPlayerDeathEvent() const { Orsway::SendEvent("PlayerDeath"); }

}  // namespace fernwick
