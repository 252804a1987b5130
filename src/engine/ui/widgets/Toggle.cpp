/*
 * Adds an on/off state to a button and shows it with an optional object and a sliding knob. A
 * click flips the state through `SetOn`, which stores it, shows it and then tells listeners.
 */
#include "engine/ui/widgets/Toggle.h"

#include "engine/scene/Tweens.h"
#include "engine/ui/layout/RectTransform.h"

namespace engine {
namespace {

constexpr float SlideSeconds = 0.18f;

}  // namespace

void Toggle::Describe(Schema<Toggle>& schema) {
    schema.Extends<Button>()
        .Field("isOn", &Toggle::_isOn)
        .Field("onObject", &Toggle::_onObject)
        .Field("knob", &Toggle::_knob)
        .Field("onValueChanged", &Toggle::OnValueChanged)
        .Method("SetOn", &Toggle::SetOn);
}

void Toggle::SetOn(bool on) {
    if (on == _isOn) return;
    SetOnWithoutNotify(on);
    OnValueChanged(on);
}

void Toggle::SetOnWithoutNotify(bool on) {
    _isOn = on;
    // While inactive only the value is stored; `OnEnable` shows it later, without a slide.
    if (IsActiveAndEnabled()) Show(true);
}

void Toggle::OnEnable() { Show(false); }

void Toggle::Click() {
    SetOn(!_isOn);
    // Comes last, so `OnClick` handlers read the new state and run after `OnValueChanged`.
    Button::Click();
}

void Toggle::Show(bool animated) {
    if (_onObject) _onObject->SetActive(_isOn);
    if (!_knob) return;

    // Must be read before the knob is first moved, as the off position is derived from it: on at
    // (20, 3) means off at (-20, 3).
    if (!_knobOnPosition) _knobOnPosition = _knob->AnchoredPosition();
    const Vec2 target = *_knobOnPosition * Vec2(_isOn ? 1.0f : -1.0f, 1.0f);
    // A slide still running would go on moving the knob away from the new target.
    _slide.Kill();
    if (!animated) return _knob->SetAnchoredPosition(target);
    _slide =
        Tweens::To(*_knob, &RectTransform::AnchoredPosition, &RectTransform::SetAnchoredPosition, target, SlideSeconds)
            .SetEase(Ease::OutBack)
            .SetRealTime();
}

}  // namespace engine
