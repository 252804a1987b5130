#pragma once

#include "engine/ui/draw/Sprite.h"
#include "game/core/Game.h"

namespace fernwick {

/// What one kind of income is called, looks like and pays.
struct IncomePanelData {
    static void Describe(Schema<IncomePanelData>& schema);

    Asset<Sprite> icon;              ///< On the board.
    Asset<Sprite> incomeDetectIcon;  ///< On the toast; the board's by default.
    Asset<Sprite> hintIcon;          ///< On a marker over such a mess; the board's by default.
    std::string title;
    int price = 0;

private:
    void FillInIcons();
};

}  // namespace fernwick
