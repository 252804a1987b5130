#pragma once

#include "game/core/Game.h"

namespace fernwick {

/// While it is enabled, nothing breaks by hitting the colliders on or below its object.
class UnbreakableTag final : public Component {
public:
    static void Describe(Schema<UnbreakableTag>& schema) { schema.NoSettings(); }
};

}  // namespace fernwick
