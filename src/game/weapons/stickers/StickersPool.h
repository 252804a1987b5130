#pragma once

#include <deque>

#include "game/core/Game.h"

namespace fernwick {

class Sticker;

/// The scene's stickers, handed out in turn: once all are out, the next is the one that went out first, taken off
/// wherever it was stuck.
class StickersPool final : public Component {
public:
    static void Describe(Schema<StickersPool>& schema);

    /// Initialised and active; none once every sticker is gone from the scene.
    Ref<Sticker> GetSticker();
    /// Back under the pool where it is, out of sight.
    void BackStickerToPoolPosition(Sticker& sticker);

private:
    void Awake() override;

    std::vector<Ref<Sticker>> _stickers;
    std::deque<Ref<Sticker>> _stickersQueue;
};

}  // namespace fernwick
