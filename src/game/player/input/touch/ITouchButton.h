#pragma once

#include "engine/base/Math.h"
#include "game/core/Game.h"

namespace fernwick {

/// Something in the world that a finger can press directly. It shares an object with a collider on one of the touch
/// surface's button layers.
class ITouchButton {
public:
    virtual bool Hovering() const = 0;
    /// It can be pressed only while it is `Hovering`.
    virtual bool MustHover() const = 0;
    virtual bool AllowCameraMovementOnDrag() const = 0;

    virtual void OnPressDown() = 0;
    virtual void OnPressUp() = 0;
    /// Every frame while it is pressed, with the finger's movement in pixels.
    virtual void OnDrag(Vec2 delta) = 0;

protected:
    ~ITouchButton() = default;
};

}  // namespace fernwick
