/*
 * Turns each change of the looked-at item into a hover exit for the old item, then a hover enter
 * for the new one.
 */
#include "game/player/systems/ItemHoverSystem.h"

#include "game/player/finder/ItemFinderService.h"

namespace fernwick {

void ItemHoverSystem::Inject(Container& services) { services.Fill(_itemFinderService); }

void ItemHoverSystem::Initialize() {
    _itemFinderService->LookAtItemChanged.Add(this, &ItemHoverSystem::OnLookAtItemChanged);
}

void ItemHoverSystem::Dispose() { _itemFinderService->LookAtItemChanged.RemoveAll(this); }

void ItemHoverSystem::OnLookAtItemChanged(Ref<IItem> item) {
    if (_hoveredItem && _hoveredItem->Hoverable()) _hoveredItem->Hoverable()->OnHoverExit();
    // Stored even when null, or the next change would send the old item a second exit.
    _hoveredItem = item;
    if (item && item->Hoverable()) item->Hoverable()->OnHoverEnter();
}

}  // namespace fernwick
