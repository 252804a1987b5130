/*
 * Labels an on-screen button with its key and lets that key move it. Awake picks the action map,
 * writes the label and subscribes; after that the input mode only decides whether the label shows.
 */
#include "game/player/input/desktop/KeyHint.h"

#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "game/player/input/desktop/DesktopPlayerInputFacade.h"
#include "game/player/input/touch/CustomButton.h"

namespace fernwick {

void KeyHint::Describe(Schema<KeyHint>& schema) {
    schema.Field("action", &KeyHint::_action)
        .Field("pressesButton", &KeyHint::_pressesButton)
        .Required("button", &KeyHint::_button)
        .Required("keyCap", &KeyHint::_keyCap);
}

void KeyHint::Inject(Container& services) { _keyboard = services.TryResolve<DesktopPlayerInputFacade>(); }

void KeyHint::Awake() {
    // The label then keeps the text it has, and ShowKeyCap hides it if that is empty.
    if (!_keyboard || _action.empty()) return;

    PcInputAction& actions = _pressesButton ? _keyboard->SetPieceActions() : _keyboard->Actions();
    // A name that the map lacks throws here.
    InputAction& action = *actions.FindAction(_action, true);
    _keyCap->SetText(action.DisplayName());
    if (_pressesButton) {
        action.Started.Add(this, [this] { _button->PressByKey(true); });
        action.Canceled.Add(this, [this] { _button->PressByKey(false); });
        return;
    }
    // The keyboard facade raises the player's event for this key itself, so the button only
    // follows in its look.
    action.Started.Add(this, [this] { _button->ShowPressed(true); });
    action.Canceled.Add(this, [this] { _button->ShowPressed(false); });
}

void KeyHint::OnEnable() {
    ListenWhileEnabled(Input::OnModeChanged(), &KeyHint::ShowKeyCap);
    ShowKeyCap();
}

void KeyHint::ShowKeyCap() {
    _keyCap->Owner().SetActive(Input::Mode() == InputMode::KeyboardAndMouse && !_keyCap->GetText().empty());
}

}  // namespace fernwick
