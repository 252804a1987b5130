#pragma once

#include "game/core/Game.h"

namespace fernwick {

class Actor;
class Breakable;
class Pickup;

/// A chair that a guest sits on: the sitting module watches it for a grab or a break, and lets it go when the guest
/// gets up or is knocked down.
class ISittingChair {
public:
    virtual Ref<Pickup> ChairPickup() const = 0;
    virtual Ref<Breakable> ChairBreakable() const = 0;
    virtual void ConnectActor(Ref<Actor> actor) = 0;
    /// Keeps the chair's body still under its sitter, or gives it back to the physics; `solid` false lets it pass
    /// through everything while it is set in place.
    virtual void HoldStill(bool still, bool solid = true) = 0;

protected:
    ~ISittingChair() = default;
};

}  // namespace fernwick
