/*
 * Switches the button's pulse only when the answer of `EvaluateShouldPulse` changes, so repeated
 * calls do nothing.
 */
#include "game/hud/buttons/ButtonPulseView.h"

#include "game/player/input/touch/CustomButton.h"

namespace fernwick {

void ButtonPulseView::Describe(Schema<ButtonPulseView>& schema) {
    schema.Required("customButton", &ButtonPulseView::_customButton);
}

void ButtonPulseView::UpdatePulseState() {
    if (EvaluateShouldPulse() == _shouldPulse) return;
    _shouldPulse = !_shouldPulse;
    if (_shouldPulse) {
        _customButton->EnablePulsing();
        if (!_isPressed) _customButton->EnablePulseAnimation();
    } else {
        _customButton->DisablePulsing();
        // A button that is not interactable has its pulsing disabled, but its animation is not
        // stopped from here.
        if (!_isPressed && _customButton->Interactable()) _customButton->StopPulseAnimation();
    }
}

}  // namespace fernwick
