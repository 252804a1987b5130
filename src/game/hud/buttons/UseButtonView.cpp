#include "game/hud/buttons/UseButtonView.h"

#include "engine/ui/Image.h"
#include "game/player/finder/ItemFinderService.h"
#include "game/player/hands/IHeldItemProvider.h"
#include "game/player/input/touch/CustomButton.h"
#include "game/player/zones/PlayerZoneInteractionService.h"

namespace fernwick {

void UseButtonView::Describe(Schema<UseButtonView>& schema) {
    schema.Required("icon", &UseButtonView::_icon)
        .Required("customButton", &UseButtonView::_customButton)
        .Required("defaultIcon", &UseButtonView::_defaultIcon);
}

void UseButtonView::Inject(Container& services) {
    services.Fill(_heldItemProvider, _itemFinderService, _playerZoneInteractionService);
}

void UseButtonView::Start() {
    _customButton->OnPointerDownAction.Add(this, [this] { _pressed = true; });
    _customButton->OnPointerUpAction.Add(this, &UseButtonView::OnPointerUp);
    _heldItemProvider->ItemPickedUp.Add(this, &UseButtonView::SetItem);
    _heldItemProvider->ItemDropped.Add(this, [this] { SetItem(nullptr); });
    _itemFinderService->LookAtItemChanged.Add(this, &UseButtonView::OnLookAtItemChanged);
    _itemFinderService->OutOfReachItemChanged.Add(this, &UseButtonView::UpdateButtonState);
    _playerZoneInteractionService->ZoneInteractionChanged.Add(this, &UseButtonView::OnInteractionZoneChanged);
    // A button that only touch shows starts late, when the hand may be full already.
    SetItem(_heldItemProvider->HeldItem());
}

void UseButtonView::OnPointerUp() {
    _pressed = false;
    UpdateButtonState();
}

void UseButtonView::OnLookAtItemChanged() {
    const Ref<IItem> lookAtItem = _itemFinderService->LookAtItem();
    const Ref<IExternalUsable> external = lookAtItem ? lookAtItem->ExternalUsable() : nullptr;
    if (external != _watched) {
        if (_watched) _watched->UseChanged.RemoveAll(this);
        _watched = external;
        if (_watched) _watched->UseChanged.Add(this, &UseButtonView::UpdateButtonState);
    }
    UpdateButtonState();
}

void UseButtonView::SetItem(Ref<IItem> item) {
    _item = item;
    UpdateButtonState();
}

void UseButtonView::UpdateButtonState() {
    const Ref<IUsable> usable = _item ? _item->Usable() : nullptr;
    Ref<IZoneInteraction> zone = _playerZoneInteractionService->ActiveZoneInteraction();
    // A place that leaves the button to a tool in the hand shows the tool.
    if (zone && usable && zone->GivesWayToTheHand()) zone = nullptr;
    const Ref<IItem> lookAtItem = _itemFinderService->LookAtItem();
    const Ref<IExternalUsable> external = lookAtItem && !_pressed ? lookAtItem->ExternalUsable() : nullptr;

    // A target would pass the press on to the tool that it needs, so that tool must have a use of its own.
    const bool interactable = zone || usable || (external && !external->IsRequiredToolHeld());
    _customButton->SetInteractable(interactable);

    if (!interactable) return ApplySprite(zone || usable ? nullptr : OutOfReachSprite());
    if (_pressed && usable) return;
    ApplySprite(external ? external->UseSprite() : zone ? zone->UseSprite() : usable->UseSprite());
}

// The tool that a target further off would bring, on the dimmed button: the right tool, but too far.
Asset<Sprite> UseButtonView::OutOfReachSprite() const {
    const Ref<IItem> far = _itemFinderService->OutOfReachItem();
    const Ref<IExternalUsable> target = far && !_pressed ? far->ExternalUsable() : nullptr;
    return target && !target->IsRequiredToolHeld() ? target->UseSprite() : nullptr;
}

void UseButtonView::ApplySprite(const Asset<Sprite>& sprite) { _icon->SetSprite(sprite ? sprite : _defaultIcon); }

}  // namespace fernwick
