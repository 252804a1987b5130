#include "game/player/input/PlayerInputSwitch.h"

#include "engine/input/Input.h"

namespace fernwick {

void PlayerInputSwitch::Describe(Schema<PlayerInputSwitch>& schema) {
    schema.Required("touch", &PlayerInputSwitch::_touch)
        .Required("keyboard", &PlayerInputSwitch::_keyboard)
        .Field("touchOnly", &PlayerInputSwitch::_touchOnly)
        .Field("buttons", &PlayerInputSwitch::_buttons)
        .Field("keyboardScale", &PlayerInputSwitch::_keyboardScale);
}

void PlayerInputSwitch::Awake() {
    // Buttons count from both at all times, so that a release still arrives when the mode changed during the press.
    ForwardButtons(*_touch);
    ForwardButtons(*_keyboard);
    _touch->WorldTapped.Add(this, &PlayerInputSwitch::OnWorldTapped);
}

void PlayerInputSwitch::OnEnable() {
    ListenWhileEnabled(Input::OnModeChanged(), &PlayerInputSwitch::ShowControls);
    ShowControls();
}

void PlayerInputSwitch::ForwardButtons(IPlayerInputFacade& source) {
    using Facade = IPlayerInputFacade;
    for (Event<> Facade::*event : {&Facade::UsePressed, &Facade::UseReleased, &Facade::GrabPressed, &Facade::HitPressed,
                                   &Facade::HitReleased, &Facade::ThrowPressed, &Facade::JumpPressed}) {
        (source.*event).Add(this, [this, event] { (this->*event)(); });
    }
}

void PlayerInputSwitch::OnWorldTapped(Vec2 position) {
    // With a mouse, a click on the world only takes the cursor back.
    if (Input::Mode() == InputMode::Touch) WorldTapped(position);
}

void PlayerInputSwitch::ShowControls() {
    const bool touch = Input::Mode() == InputMode::Touch;
    for (const Ref<SceneObject>& control : _touchOnly) control->SetActive(touch);
    if (_buttons) _buttons->SetLocalScale(Vec3(touch ? 1.0f : _keyboardScale));
}

const IPlayerInputFacade& PlayerInputSwitch::Source() const {
    return Input::Mode() == InputMode::Touch ? *_touch : *_keyboard;
}

}  // namespace fernwick
