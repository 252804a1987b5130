#pragma once

#include "engine/scene/services/Service.h"
#include "game/player/items/IItem.h"

namespace fernwick {

class ItemFinderService;

/// Tells items when the player's look comes and goes.
class ItemHoverSystem final : public Service {
    void Inject(Container& services) override;
    void Initialize() override;
    void Dispose() override;
    void OnLookAtItemChanged(Ref<IItem> item);

    Ref<ItemFinderService> _itemFinderService;
    Ref<IItem> _hoveredItem;
};

}  // namespace fernwick
