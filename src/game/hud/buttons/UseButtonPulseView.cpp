/*
 * Asks for a fresh pulse state whenever the looked-at item or the active zone interaction changes,
 * and once on start, because the subscriptions report only later changes. Presses and releases go
 * separately to SetHeld.
 */
#include "game/hud/buttons/UseButtonPulseView.h"

#include "game/player/finder/ItemFinderService.h"
#include "game/player/input/IPlayerInputFacade.h"
#include "game/player/zones/PlayerZoneInteractionService.h"

namespace fernwick {

void UseButtonPulseView::Describe(Schema<UseButtonPulseView>& schema) { schema.Extends<ButtonPulseView>(); }

void UseButtonPulseView::Inject(Container& services) {
    services.Fill(_itemFinderService, _playerZoneInteractionService, _playerInputFacade);
}

void UseButtonPulseView::Start() {
    _itemFinderService->LookAtItemChanged.Add(this, &UseButtonPulseView::UpdatePulseState);
    _playerZoneInteractionService->ZoneInteractionChanged.Add(this, &UseButtonPulseView::OnZoneInteractionChanged);
    _playerInputFacade->UsePressed.Add(this, &UseButtonPulseView::OnUsePressed);
    _playerInputFacade->UseReleased.Add(this, &UseButtonPulseView::OnUseReleased);
    UpdatePulseState();
}

// Either source is enough: with no looked-at item, or one that has no external use, an active zone
// interaction still gives true.
bool UseButtonPulseView::EvaluateShouldPulse() const {
    const Ref<IItem> item = _itemFinderService->LookAtItem();
    return (item && item->ExternalUsable()) || _playerZoneInteractionService->ActiveZoneInteraction();
}

}  // namespace fernwick
