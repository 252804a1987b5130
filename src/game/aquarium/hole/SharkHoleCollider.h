#pragma once

#include "game/core/Game.h"

namespace fernwick {

/// Marks a long thing, a mop's handle or a cue, that can be pushed into the shark's mouth. Its object, a child of the
/// thing's shaft with the shaft along its X axis, carries the agent by which the mouth finds it, and it is squeezed
/// thin as it goes in.
class SharkHoleCollider final : public Component {
public:
    static void Describe(Schema<SharkHoleCollider>& schema) { schema.NoSettings(); }

    /// Full length, and `scaleStep` (0..1) of its thickness.
    void UpdateScale(float scaleStep);
};

}  // namespace fernwick
