#include "game/guests/dancers/ViewerMoneyFx.h"

#include "game/grab/pool/PickupPoolingItem.h"
#include "game/weapons/money/MoneyPack.h"

namespace fernwick {

Ref<MoneyPack> HeldMoneyPack(const Ref<PickupPoolingItem>& held) {
    return held ? held->Owner().GetComponent<MoneyPack>() : nullptr;
}

void PlayViewerMoneyFx(const Ref<MoneyPack>& pack, int throwType, bool atStart) {
    if (!pack) return;
    if (atStart) {
        if (throwType == 1) pack->PlayDelayedMultiFx(pack->Owner().Forward());
        return;
    }
    if (throwType == 0) pack->PlayMultiFx(pack->Owner().Forward());
    if (throwType == 2) pack->PlaySingleFx(-pack->Owner().Forward());
}

}  // namespace fernwick
