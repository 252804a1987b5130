#pragma once

#include "engine/base/Event.h"
#include "engine/base/Math.h"
#include "game/core/Game.h"

namespace fernwick {

/// All that the player does, whatever they do it with. A release may come without a press before it.
class IPlayerInputFacade {
public:
    Event<> UsePressed;
    Event<> UseReleased;
    Event<> GrabPressed;
    Event<> HitPressed;
    Event<> HitReleased;
    Event<> ThrowPressed;
    Event<> JumpPressed;
    /// Pixels from the bottom left of the screen.
    Event<Vec2> WorldTapped;

    /// To the right and forward, no longer than 1.
    virtual Vec2 MovementInput() const = 0;
    /// To the right and up. Times the frame's length, it is the turn in degrees.
    virtual Vec2 CameraInput() const = 0;

protected:
    ~IPlayerInputFacade() = default;
};

}  // namespace fernwick
