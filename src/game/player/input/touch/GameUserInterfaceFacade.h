/*
 * Hands out the HUD controls that were assigned to this component, behind an interface.
 * MobilePlayerInputFacade finds it at or below its own object and connects to the controls through
 * it, without knowing how the HUD is laid out.
 */
#pragma once

#include "engine/ui/widgets/Joystick.h"
#include "game/player/input/touch/CustomButton.h"
#include "game/player/input/touch/IMobileGameUserInterfaceFacade.h"

namespace fernwick {

/// Says which of the HUD's controls is which.
class GameUserInterfaceFacade final : public Component, public IMobileGameUserInterfaceFacade {
public:
    static void Describe(Schema<GameUserInterfaceFacade>& schema);

    // Returns a plain reference, so a caller cannot test for null. The field must be set before
    // the first call, here and in the getters below.
    CustomButton& UseButtonLeft() const override { return *_useButtonLeft; }
    CustomButton& HitButtonLeft() const override { return *_hitButtonLeft; }
    CustomButton& UseButton() const override { return *_useButton; }
    CustomButton& GrabButton() const override { return *_grabButton; }
    CustomButton& HitButton() const override { return *_hitButton; }
    CustomButton& ThrowButton() const override { return *_throwButton; }
    CustomButton& JumpButton() const override { return *_jumpButton; }
    Joystick& MovementJoystick() const override { return *_movementJoystick; }

private:
    Ref<CustomButton> _useButtonLeft;
    Ref<CustomButton> _hitButtonLeft;
    Ref<CustomButton> _useButton;
    Ref<CustomButton> _grabButton;
    Ref<CustomButton> _hitButton;
    Ref<CustomButton> _throwButton;
    Ref<CustomButton> _jumpButton;
    Ref<Joystick> _movementJoystick;
};

}  // namespace fernwick
