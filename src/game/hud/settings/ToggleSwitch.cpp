/*
 * Switches two scene objects so that one is active and the other is not, following a toggle while
 * enabled.
 */
#include "game/hud/settings/ToggleSwitch.h"

namespace fernwick {

void ToggleSwitch::Describe(Schema<ToggleSwitch>& schema) {
    schema.Required("onObject", &ToggleSwitch::_onObject).Required("offObject", &ToggleSwitch::_offObject);
}

void ToggleSwitch::OnEnable() {
    ListenWhileEnabled(_toggle, &Toggle::OnValueChanged, &ToggleSwitch::ShowFace);
    // The toggle may have changed while this was disabled and not listening, so its current state
    // is read once.
    ShowFace(_toggle->IsOn());
}

void ToggleSwitch::ShowFace(bool on) {
    _onObject->SetActive(on);
    _offObject->SetActive(!on);
}

}  // namespace fernwick
