/*
 * Evaluates the pulse anew whenever the looked-at item changes or something is picked up or
 * dropped, since the answer depends on both. Pressing and releasing only record whether the button
 * is held.
 */
#include "game/hud/buttons/GrabButtonPulseView.h"

#include "game/hud/ads/AdWorldButton.h"
#include "game/player/finder/ItemFinderService.h"
#include "game/player/hands/IHeldItemProvider.h"
#include "game/player/input/touch/CustomButton.h"
#include "game/player/world/WorldButton.h"

namespace fernwick {

void GrabButtonPulseView::Describe(Schema<GrabButtonPulseView>& schema) { schema.Extends<ButtonPulseView>(); }

void GrabButtonPulseView::Inject(Container& services) { services.Fill(_itemFinderService, _heldItemProvider); }

void GrabButtonPulseView::Start() {
    _itemFinderService->LookAtItemChanged.Add(this, &GrabButtonPulseView::UpdatePulseState);
    _heldItemProvider->ItemPickedUp.Add(this, &GrabButtonPulseView::OnHeldItemChanged);
    _heldItemProvider->ItemDropped.Add(this, &GrabButtonPulseView::OnHeldItemChanged);
    Button().OnPointerDownAction.Add(this, &GrabButtonPulseView::OnButtonPressed);
    Button().OnPointerUpAction.Add(this, &GrabButtonPulseView::OnButtonReleased);
    // The events tell only of changes, so what is looked at or held already is evaluated once
    // here.
    UpdatePulseState();
}

// With a full hand, a `WorldButton` gives true and another interactable false; once the hand is
// empty, both give true.
bool GrabButtonPulseView::EvaluateShouldPulse() const {
    const Ref<IItem> item = _itemFinderService->LookAtItem();
    const Ref<IInteractable> interactable = item ? item->Interactable() : nullptr;
    if (!interactable) return false;
    // A button in the club, or one that plays an advertisement, is pressed with a full hand as with an empty one.
    return interactable.As<WorldButton>() || interactable.As<AdWorldButton>() ||
           !_heldItemProvider->IsHoldingAnything();
}

}  // namespace fernwick
