#pragma once

#include "game/core/Game.h"

namespace fernwick {

class MoneyPack;
class PickupPoolingItem;

/// The money pack in a watcher's hand, if the wad it holds is one.
Ref<MoneyPack> HeldMoneyPack(const Ref<PickupPoolingItem>& held);

/// The bills of a watcher's toss, as its clip lets go of them: the second kind showers them at the start, the first
/// at the end, the third sends a single one off the back of the wad. With no money pack in the hand, nothing.
void PlayViewerMoneyFx(const Ref<MoneyPack>& pack, int throwType, bool atStart);

}  // namespace fernwick
