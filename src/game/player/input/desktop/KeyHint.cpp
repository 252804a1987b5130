#include "game/player/input/desktop/KeyHint.h"

#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "game/player/input/desktop/DesktopPlayerInputFacade.h"
#include "game/player/input/touch/CustomButton.h"

namespace fernwick {

void KeyHint::Describe(Schema<KeyHint>& schema) {
    schema.Field("action", &KeyHint::_action)
        .Required("button", &KeyHint::_button)
        .Required("keyCap", &KeyHint::_keyCap);
}

void KeyHint::Awake() {
    const Ref<DesktopPlayerInputFacade> keyboard = GetComponentInParent<DesktopPlayerInputFacade>();
    if (!keyboard || _action.empty()) return;

    InputAction& action = *keyboard->Actions().FindAction(_action, true);
    _keyCap->SetText(action.DisplayName());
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
