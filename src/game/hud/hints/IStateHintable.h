#pragma once

#include "game/hud/hints/HintRequest.h"

namespace fernwick {

/// A guest's state that makes a mess, and tells how far it has got.
class IStateHintable {
public:
    virtual ~IStateHintable() = default;

    /// The mess has been placed.
    Event<const HintSpawnData&> OnStateStarted;
    /// From 0 to 1.
    Event<float> OnStateUpdated;
    Event<> OnStateEnded;
};

}  // namespace fernwick
