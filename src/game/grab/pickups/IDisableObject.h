#pragma once

#include "game/core/Game.h"

namespace fernwick {

/// An object that can take itself out of play, by breaking, burning or being eaten. Whoever holds it listens, and lets
/// go.
class IDisableObject {
public:
    virtual ~IDisableObject() = default;

    /// Raised before it hides, moves away or is switched off.
    Event<> OnBeginDisable;
};

}  // namespace fernwick
