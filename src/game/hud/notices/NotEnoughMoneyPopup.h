#pragma once

#include "game/hud/notices/PopupBase.h"

namespace fernwick {

/// The notice for a purchase that the player cannot afford.
class NotEnoughMoneyPopup final : public PopupBase {
public:
    static void Describe(Schema<NotEnoughMoneyPopup>& schema);
};

}  // namespace fernwick
