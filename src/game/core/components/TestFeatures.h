#pragma once

#include "game/core/Game.h"

namespace fernwick {

/// Questions to ask of a running scene while debugging.
class TestFeatures final : public Component {
public:
    static void Describe(Schema<TestFeatures>& schema);

    /// Logs the names of the bodies that are not kinematic.
    void FindActiveRigidbodies();
};

}  // namespace fernwick
