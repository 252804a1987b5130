#pragma once

#include <string>

#include "engine/scene/services/Service.h"
#include "game/core/Game.h"
#include "game/core/enums/TypeKeys.h"

namespace fernwick {

/// Gives the events that several features send their one name and layout.
class MobileCustomAnalytics final : public Service {
public:
    void SendIncomeEvent(std::string_view incomeId, int amount) const;
    void SendRewardedItemEvent(PickupTypes pickupType) const { SendRewardedItemEvent(pickupType.Name()); }
    void SendRewardedItemEvent(std::string itemId) const;
    void SendPurchasedItemEvent(std::string itemId) const;
    void SendPlayerDeathEvent() const;
};

}  // namespace fernwick
