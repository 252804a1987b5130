/*
 * Picks the hit button's icon at the start and again at each pick-up and drop.
 */
#include "game/hud/buttons/HitButtonView.h"

#include "engine/ui/Image.h"
#include "game/player/hands/IHeldItemProvider.h"

namespace fernwick {

void HitButtonView::Describe(Schema<HitButtonView>& schema) {
    schema.Required("icon", &HitButtonView::_icon).Required("defaultIcon", &HitButtonView::_defaultIcon);
}

void HitButtonView::Inject(Container& services) { services.Fill(_heldItemProvider); }

void HitButtonView::Start() {
    _heldItemProvider->ItemPickedUp.Add(this, &HitButtonView::ShowIconOf);
    // Null stands for the empty hand and brings back the default icon.
    _heldItemProvider->ItemDropped.Add(this, [this] { ShowIconOf(nullptr); });
    ShowIconOf(_heldItemProvider->HeldItem());
}

void HitButtonView::ShowIconOf(Ref<IItem> item) {
    // No item, an item without an attack and an attack without a sprite all end in null, and so in
    // the default icon.
    const Asset<Sprite> sprite = item && item->Attackable() ? item->Attackable()->AttackSprite() : nullptr;
    _icon->SetSprite(sprite ? sprite : _defaultIcon);
}

}  // namespace fernwick
