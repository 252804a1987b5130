#pragma once

#include "game/core/Game.h"
#include "game/core/records/Record.h"

namespace fernwick {

/// Stands for one popup: two are the same exactly when they name the same asset.
class PopupKey final : public Record {
public:
    static void Describe(Schema<PopupKey>& schema);
};

class CommonPopupConfig final : public Record {
public:
    static void Describe(Schema<CommonPopupConfig>& schema);

    float NextPopupShowDelay = 0.5f;  ///< Seconds of real time between one popup and the next.
};

}  // namespace fernwick
