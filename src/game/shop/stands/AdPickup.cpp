/*
 * Makes the listed pickups ungrabbable and their sockets unwilling to let go at start, and undoes
 * both once the button reports a watched advertisement. The reward then empties the sockets, hands
 * over the first pickup and switches the whole stand off. `Lock` works only on its arguments, so
 * `AdUnlockablePickup` uses it with its own lists.
 */
#include "game/shop/stands/AdPickup.h"

#include "game/grab/hand/HandsGrabber.h"
#include "game/grab/pickups/Pickup.h"
#include "game/grab/sockets/SocketBase.h"
#include "game/hud/ads/AdWorldButton.h"
#include "game/publisher/analytics/MobileCustomAnalytics.h"
#include "game/visuals/outline/OutlineRenderer.h"

namespace fernwick {

void AdPickup::Describe(Schema<AdPickup>& schema) {
    schema.Required("adButton", &AdPickup::_adButton)
        .Required("pickups", &AdPickup::_pickups)
        .Field("sockets", &AdPickup::_sockets);
}

void AdPickup::Inject(Container& services) { services.Fill(_handsGrabber, _analytics); }

void AdPickup::Start() { Lock(_pickups, _sockets, *_adButton); }

void AdPickup::Lock(std::span<const Ref<Pickup>> pickups, std::span<const Ref<SocketBase>> sockets,
                    AdWorldButton& adButton) {
    std::vector<Ref<OutlineRenderer>> outlines;
    for (const Ref<Pickup>& pickup : pickups) {
        if (const Ref<OutlineRenderer> outline = pickup->GetComponent<OutlineRenderer>()) outlines.push_back(outline);
        pickup->SetIsGrabbable(false);
    }
    // Replaces whatever list the button had; pickups without an outline are simply left out.
    adButton.OutlineRenderers = std::move(outlines);
    for (const Ref<SocketBase>& socket : sockets) socket->SetCanUnattach(false);
}

void AdPickup::OnEnable() { ListenWhileEnabled(_adButton, &AdWorldButton::OnAdWatched, &AdPickup::OnAdWatched); }

void AdPickup::OnAdWatched() {
    // The list must hold at least one pickup, since `front()` has no meaning on an empty vector.
    const Ref<Pickup> first = _pickups.front();
    _analytics->SendRewardedItemEvent(first->PickupType());
    for (const Ref<Pickup>& pickup : _pickups) pickup->SetIsGrabbable(true);
    for (const Ref<SocketBase>& socket : _sockets) {
        socket->SetCanUnattach(true);
        socket->ForceUnattach();
    }
    // The sockets have been emptied and the right hand is cleared before the grab, as the first
    // pickup may have been sitting in one of them.
    _handsGrabber->Drop(HandType::Right);
    _handsGrabber->Grab(first.Get());
    Owner().SetActive(false);
}

}  // namespace fernwick
