#pragma once

#include "game/core/Game.h"

namespace fernwick {

/// Lets a button open the privacy notice again, so that the player can change what was agreed to.
class DataPrivacyButton final : public Component {
public:
    static void Describe(Schema<DataPrivacyButton>& schema);

    void DataPrivacy();
};

}  // namespace fernwick
