#pragma once

#include "game/player/items/IItem.h"

namespace engine {
class Image;
}

namespace fernwick {

class CustomButton;
class IHeldItemProvider;
class ItemFinderService;
class PlayerZoneInteractionService;

/// Keeps the use button lit only while it would do something, with the icon of what that is.
class UseButtonView final : public Component {
public:
    static void Describe(Schema<UseButtonView>& schema);

private:
    void Inject(Container& services) override;
    void Start() override;
    void OnPointerUp();
    void OnInteractionZoneChanged() { UpdateButtonState(); }
    void OnLookAtItemChanged();
    void SetItem(Ref<IItem> item);
    void UpdateButtonState();
    Asset<Sprite> OutOfReachSprite() const;
    void ApplySprite(const Asset<Sprite>& sprite);

    Ref<Image> _icon;
    Ref<CustomButton> _customButton;
    Asset<Sprite> _defaultIcon;

    Ref<IHeldItemProvider> _heldItemProvider;
    Ref<ItemFinderService> _itemFinderService;
    Ref<PlayerZoneInteractionService> _playerZoneInteractionService;

    Ref<IItem> _item;               ///< Unlike the provider's, it is already gone during a drop.
    Ref<IExternalUsable> _watched;  ///< The looked-at target, whose tool may change while it is looked at.
    bool _pressed = false;
};

}  // namespace fernwick
