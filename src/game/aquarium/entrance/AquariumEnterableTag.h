#pragma once

#include "game/core/Game.h"

namespace fernwick {

/// Marks something that may go into the tank, with the reach of its opening.
class AquariumEnterableTag final : public Component {
public:
    static void Describe(Schema<AquariumEnterableTag>& schema);

    float EnterRadius() const { return _enterRadius; }

private:
    float _enterRadius = 1;
};

}  // namespace fernwick
