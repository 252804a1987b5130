#pragma once

#include "game/core/Game.h"

namespace fernwick {

/// Marks a pickup that the gravity pistol never outlines or lifts.
class GravityPistolIgnore final : public Component {
public:
    static void Describe(Schema<GravityPistolIgnore>& schema) { schema.NoSettings(); }
};

}  // namespace fernwick
