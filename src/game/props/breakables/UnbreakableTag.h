#pragma once

#include "game/core/Game.h"

namespace engine {
class Collider;
}  // namespace engine

namespace fernwick {

/// While it is enabled, nothing breaks by hitting the colliders on or below its object.
class UnbreakableTag final : public Component {
public:
    static void Describe(Schema<UnbreakableTag>& schema) { schema.NoSettings(); }

    /// An enabled tag on the collider's object or above it makes a blow by it harmless.
    static bool Covers(const Collider& collider);
};

}  // namespace fernwick
