/*
 * Lets input code reach the on-screen controls by role, independent of the component that holds
 * them. The control types are only forward-declared, so code that uses a control must include its
 * header itself.
 */
#pragma once

#include "game/core/Game.h"

namespace engine {
class Joystick;
}

namespace fernwick {

class CustomButton;

/// The on-screen controls.
class IMobileGameUserInterfaceFacade {
public:
    virtual CustomButton& UseButtonLeft() const = 0;
    virtual CustomButton& HitButtonLeft() const = 0;
    virtual CustomButton& UseButton() const = 0;
    virtual CustomButton& GrabButton() const = 0;
    virtual CustomButton& HitButton() const = 0;
    virtual CustomButton& ThrowButton() const = 0;
    virtual CustomButton& JumpButton() const = 0;
    virtual Joystick& MovementJoystick() const = 0;

protected:
    // Protected and not virtual, so a HUD cannot be deleted through this interface.
    ~IMobileGameUserInterfaceFacade() = default;
};

}  // namespace fernwick
