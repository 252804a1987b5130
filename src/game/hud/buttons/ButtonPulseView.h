#pragma once

#include "game/core/Game.h"

namespace fernwick {

class CustomButton;

/// Makes a HUD button pulse while a press would do something worth noticing.
class ButtonPulseView : public Component {
public:
    static void Describe(Schema<ButtonPulseView>& schema);

protected:
    virtual bool EvaluateShouldPulse() const = 0;
    void UpdatePulseState();
    /// A held button's animation is left alone; the button takes the pulse up again itself.
    void SetHeld(bool held) { _isPressed = held; }
    CustomButton& Button() const { return *_customButton; }

private:
    Ref<CustomButton> _customButton;

    bool _shouldPulse = false;
    bool _isPressed = false;
};

}  // namespace fernwick
