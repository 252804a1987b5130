#pragma once

#include "engine/scene/services/Service.h"
#include "game/core/Game.h"
#include "game/progress/offers/IToolItem.h"

namespace fernwick {

/// Tells whoever cares that a tool was bought in the shop.
class ToolItemsLogic final : public Service {
public:
    Event<const IToolItem&> OnToolPurchased;

    void NotifyPurchased(const IToolItem& item) { OnToolPurchased(item); }
};

}  // namespace fernwick
