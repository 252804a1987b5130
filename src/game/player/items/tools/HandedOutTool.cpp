/*
 * Trades the tracked copy of a tool for a new one and stops tracking it once it is released.
 */
#include "game/player/items/tools/HandedOutTool.h"

#include "game/grab/pool/PickupPoolingItem.h"
#include "game/player/items/tools/ToolPickupService.h"

namespace fernwick {

void HandedOutTool::HandOut(ToolPickupService& service, PickupTypes kind) {
    if (_item) {
        const Ref<PickupPoolingItem> last = _item;
        // Stops listening before the release, so that it does not call back into Forget; the local
        // reference still names the copy.
        Forget();
        service.Release(*last);
    }
    Ref<PickupPoolingItem> handedOut;
    service.Pickup(kind, handedOut);
    if (!handedOut) return;
    _item = handedOut;
    _item->OnRelease.Add(_owner, [this] { Forget(); });
}

void HandedOutTool::Forget() {
    if (_item) _item->OnRelease.RemoveAll(_owner);
    _item = nullptr;
}

}  // namespace fernwick
