#pragma once

#include "game/core/Game.h"

namespace fernwick {

/// Marks the shark's grabbing as the aquarium's own. It holds nothing and does nothing.
class AquariumSharkGrabLogic final : public Component {
public:
    static void Describe(Schema<AquariumSharkGrabLogic>& schema);
};

}  // namespace fernwick
