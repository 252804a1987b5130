/*
 * Turns pointer and key presses into the button's events and animates its scale and tint. One
 * tween slot serves appearing and hiding, the other pressing, dimming and pulsing, and a new
 * animation replaces the one in its slot. A press needs the button to be interactable and visible,
 * while a release asks for neither. Switching the object on starts Appear, and Hide switches it
 * off once it has shrunk.
 */
#include "game/player/input/touch/CustomButton.h"

#include "engine/scene/Tweens.h"

namespace fernwick {

void CustomButton::Describe(Schema<CustomButton>& schema) {
    schema.Field("graphics", &CustomButton::_graphics)
        .Field("unscaledTime", &CustomButton::_unscaledTime)
        .Field("autoPulse", &CustomButton::_autoPulse)
        .Field("onClick", &CustomButton::OnClick)
        .Field("selectDuration", &CustomButton::_selectDuration)
        .Field("deselectDuration", &CustomButton::_deselectDuration)
        .Field("pulseDuration", &CustomButton::_pulseDuration)
        .Field("appearDuration", &CustomButton::_appearDuration)
        .Field("disappearDuration", &CustomButton::_disappearDuration)
        .Field("appearCurve", &CustomButton::_appearCurve)
        .Field("pulseCurve", &CustomButton::_pulseCurve)
        .Field("selectedColorMultiplier", &CustomButton::_selectedColorMultiplier)
        .Field("disabledColorMultiplier", &CustomButton::_disabledColorMultiplier)
        .Field("selectedScale", &CustomButton::_selectedScale)
        .Field("pulseScale", &CustomButton::_pulseScale)
        .Method("Show", &CustomButton::Show)
        .Method("Hide", &CustomButton::Hide);
}

void CustomButton::SetInteractable(bool interactable) {
    // Setting the same value again must not restart the animation.
    if (std::exchange(_interactable, interactable) == interactable) return;
    if (interactable) return Enable();
    Disable();
}

std::span<const ButtonGraphicsData> CustomButton::Graphics() {
    // The colours are taken before the first tint, since every tint multiplies them. Dimming to
    // half from the current colour would make 0.25 of the alpha the second time.
    if (!_captured) {
        _captured.emplace();
        for (const Ref<Graphic>& graphic : _graphics) {
            if (graphic) _captured->push_back({graphic, graphic->IsRaycastTarget(), graphic->GetColor()});
        }
    }
    // Drops graphics whose reference has become null since the capture, so that callers can use
    // the rest unchecked.
    std::erase_if(*_captured, [](const ButtonGraphicsData& data) { return !data.Graphic; });
    return *_captured;
}

void CustomButton::Show() {
    if (_visible) return;
    // In the middle of a Hide this replaces the shrinking, whose completion would switch the
    // object off. If the object is already off, switching it on below starts Appear through
    // OnEnable.
    if (_visibilitySequence.IsActive()) Appear();
    _visible = true;
    Owner().SetActive(true);
}

void CustomButton::Hide() {
    if (!std::exchange(_visible, false)) return;
    // Cleared before the release is raised, so that letting go of the key later does not raise a
    // second one.
    _pointerHeld = _keyHeld = false;
    OnPointerUpAction();
    Animate(_visibilitySequence, Vector::Zero, Color::White.WithAlpha(0.0f), _disappearDuration, _appearCurve)
        .OnComplete([this] { Owner().SetActive(false); });
}

void CustomButton::Enable() {
    for (const ButtonGraphicsData& data : Graphics()) data.Graphic->SetRaycastTarget(data.RaycastTarget);
    Animate(_interactionSequence, Vector::One, Color::White, _selectDuration, _pulseCurve);
}

void CustomButton::Disable() {
    for (const ButtonGraphicsData& data : Graphics()) data.Graphic->SetRaycastTarget(false);
    Animate(_interactionSequence, Vector::One, _disabledColorMultiplier, _deselectDuration, _pulseCurve);
}

void CustomButton::ShowPressed(bool pressed) {
    // This holds for releases too: a button disabled while it was held stays dimmed, where the
    // release would paint it in full colour.
    if (!AcceptsPresses()) return;
    if (pressed) {
        Animate(_interactionSequence, _selectedScale, _selectedColorMultiplier, _selectDuration, _pulseCurve);
    } else {
        Animate(_interactionSequence, Vector::One, Color::White, _deselectDuration, _pulseCurve).OnComplete([this] {
            // The slot is emptied first, because EnablePulseAnimation completes whatever is in it,
            // and that would be this same tween.
            _interactionSequence = {};
            EnablePulseAnimation();
        });
    }
}

void CustomButton::EnablePulseAnimation() {
    if (!_autoPulse || !_interactable) return;
    // The pulse has no tint of its own, so the animation it cuts short is completed first, or the
    // colours would stay halfway.
    _interactionSequence.Complete();
    Animate(_interactionSequence, _pulseScale, std::nullopt, _pulseDuration, _pulseCurve)
        .SetLoops(Tween::Forever, LoopType::Yoyo);
}

void CustomButton::StopPulseAnimation() {
    Animate(_interactionSequence, Vector::One, std::nullopt, _deselectDuration, _pulseCurve);
}

void CustomButton::OnPointerDown(const PointerEvent&) {
    if (!AcceptsPresses()) return;
    _pointerHeld = true;
    if (_keyHeld) return;
    OnPointerDownAction();
    ShowPressed(true);
}

void CustomButton::OnPointerUp(const PointerEvent&) {
    _pointerHeld = false;
    if (_keyHeld) return;
    OnPointerUpAction();
    ShowPressed(false);
}

void CustomButton::PressByKey(bool down) {
    if (down) {
        // `_keyHeld` is set only for an accepted press, but also when a finger is already down.
        // With finger down, key down, finger up, key up, the first raises the press, the next two
        // raise nothing, and the last brings the release and the one click.
        if (!AcceptsPresses() || std::exchange(_keyHeld, true) || _pointerHeld) return;
        OnPointerDownAction();
        return ShowPressed(true);
    }
    // A press that was not accepted has nothing to end, and a pointer that still holds the button
    // brings the release itself.
    if (!std::exchange(_keyHeld, false) || _pointerHeld) return;
    OnPointerUpAction();
    ShowPressed(false);
    // Asked again, as the button may have been disabled during the press or by a listener to the
    // release.
    if (AcceptsPresses()) OnClick();
}

void CustomButton::OnPointerClick(const PointerEvent&) {
    if (AcceptsPresses() && !_keyHeld) OnClick();
}

void CustomButton::OnEnable() {
    Owner().SetLocalScale(Vector::Zero);
    Appear();
}

void CustomButton::OnDisable() {
    // Killed rather than completed, so that neither OnAppeared nor the end of a Hide runs on an
    // object that is going off.
    _visibilitySequence.Kill();
    _interactionSequence.Complete();
    // Completing a release starts the pulse.
    _interactionSequence.Kill();
}

void CustomButton::Appear() {
    const Color tint = _interactable ? Color::White : _disabledColorMultiplier;
    Animate(_visibilitySequence, Vector::One, tint, _appearDuration, _appearCurve).OnComplete([this] { OnAppeared(); });
}

void CustomButton::OnAppeared() {
    _visible = true;
    // It may have been dimmed or lit meanwhile by a shorter animation, which this one has just painted over.
    for (const ButtonGraphicsData& data : Graphics()) {
        data.Graphic->SetColor(data.Color * (_interactable ? Color::White : _disabledColorMultiplier));
    }
    EnablePulseAnimation();
}

Tween CustomButton::Animate(Tween& slot, Vec3 scale, std::optional<Color> tint, float duration, const Curve& curve) {
    slot.Kill();
    const Sequence sequence = Tweens::NewSequence(this);
    sequence.Append(Tweens::Scale(Owner(), scale, duration).SetEase(curve));
    // Without a tint the colours stay as they are and only the scale moves.
    if (tint) {
        for (const ButtonGraphicsData& data : Graphics()) {
            sequence.Join(
                Tweens::To(*data.Graphic, &Graphic::GetColor, &Graphic::SetColor, data.Color * *tint, duration)
                    .SetEase(curve));
        }
    }
    return slot = sequence.SetRealTime(_unscaledTime);
}

}  // namespace fernwick
