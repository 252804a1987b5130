/*
 * Hands out a fixed set of stickers in rotation. Awake queues them switched off; GetSticker takes
 * the front one, puts it straight at the back, then resets it and switches it on. With three
 * stickers, the fourth call returns the first again.
 */
#include "game/weapons/stickers/StickersPool.h"

#include "game/weapons/stickers/Sticker.h"

namespace fernwick {

void StickersPool::Describe(Schema<StickersPool>& schema) { schema.Field("stickers", &StickersPool::_stickers); }

void StickersPool::Awake() {
    // Empty entries go first, so a list of nothing but nulls throws as well.
    std::erase(_stickers, nullptr);
    if (_stickers.empty()) throw std::invalid_argument(Owner().Path() + ": the sticker pool has no stickers");
    for (const Ref<Sticker>& sticker : _stickers) {
        _stickersQueue.push_back(sticker);
        sticker->Initialize();
        sticker->Owner().SetActive(false);
    }
}

// A sticker stuck on something that has since left the scene went with it; the rest go round without it.
Ref<Sticker> StickersPool::GetSticker() {
    while (!_stickersQueue.empty()) {
        const Ref<Sticker> sticker = _stickersQueue.front();
        _stickersQueue.pop_front();
        if (!sticker) continue;
        _stickersQueue.push_back(sticker);
        sticker->Initialize();
        sticker->Owner().SetActive(true);
        return sticker;
    }
    return nullptr;
}

// Leaves the queue alone, so the sticker keeps its turn.
void StickersPool::BackStickerToPoolPosition(Sticker& sticker) {
    sticker.Owner().SetParent(&Owner(), Keep::WorldPose);
    sticker.Owner().SetActive(false);
}

}  // namespace fernwick
