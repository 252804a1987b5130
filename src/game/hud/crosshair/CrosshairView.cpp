/*
 * Recomputes one flag from two finder results on either one's event, and once at start for a state
 * that was set before it subscribed.
 */
#include "game/hud/crosshair/CrosshairView.h"

#include "game/player/finder/ItemFinderService.h"

namespace fernwick {

void CrosshairView::Describe(Schema<CrosshairView>& schema) { schema.Required("tooFar", &CrosshairView::_tooFar); }

void CrosshairView::Inject(Container& services) { services.Fill(_itemFinderService); }

void CrosshairView::Start() {
    _itemFinderService->LookAtItemChanged.Add(this, &CrosshairView::UpdateLook);
    _itemFinderService->OutOfReachItemChanged.Add(this, &CrosshairView::UpdateLook);
    UpdateLook();
}

void CrosshairView::UpdateLook() {
    // An item within reach wins: with both present the ring stays off.
    _tooFar->SetActive(_itemFinderService->OutOfReachItem() && !_itemFinderService->LookAtItem());
}

}  // namespace fernwick
