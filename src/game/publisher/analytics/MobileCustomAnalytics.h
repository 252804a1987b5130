#pragma once

#include <string>

#include "engine/base/Object.h"

namespace fernwick {

/// Gives the events that several features send their one name and layout.
class MobileCustomAnalytics final : public engine::Object {
public:
    void SendIncomeEvent(std::string_view incomeId, int amount) const;
    /// A pickup is named by its type.
    void SendRewardedItemEvent(std::string itemId) const;
    void SendPurchasedItemEvent(std::string itemId) const;
    void SendPlayerDeathEvent() const;
};

}  // namespace fernwick
