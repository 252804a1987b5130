#pragma once

#include "game/core/Game.h"

namespace fernwick {

/// What a rendering group needs to know of a door.
class IDoorState {
public:
    virtual ~IDoorState() = default;

    /// True as it opens and false as it closes; also false once, when it first runs.
    Event<bool> OnChangeState;
};

}  // namespace fernwick
