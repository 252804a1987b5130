/*
 * Turns pointer events into a press that squashes its object, a release that springs it back, and
 * a click. Fingers that are down are kept in `_pointers`, so the press begins with the first and
 * ends with the last. `Release` is the one way out of a press, shared by a finger lifting, the
 * button being disabled and `SetInteractable(false)`.
 */
#include "engine/ui/widgets/Button.h"

#include "engine/scene/Tweens.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {
namespace {

constexpr float PressSeconds = 0.06f;
constexpr float ReleaseSeconds = 0.22f;
constexpr float DimmedAlpha = 0.45f;

}  // namespace

void Button::Describe(Schema<Button>& schema) {
    schema.Field("interactable", &Button::_interactable)
        .Field("pressedScale", &Button::_pressedScale)
        .Field("onDown", &Button::OnDown)
        .Field("onUp", &Button::OnUp)
        .Field("onClick", &Button::OnClick)
        .Method("SetInteractable", &Button::SetInteractable);
}

void Button::SetInteractable(bool interactable) {
    _interactable = interactable;
    ShowInteractable();
    // Releases after the flag has changed, so `OnUp` handlers already read the button as not
    // interactable.
    if (!interactable) Release();
}

void Button::OnPointerDown(const PointerEvent& event) {
    if (!_interactable) return;
    _pointers.push_back(event.pointerId);
    if (_pointers.size() > 1) return;

    _squash.Kill();
    _squash = Tweens::Scale(Owner(), _restScale * Vec3(_pressedScale, 1.0f), PressSeconds).SetRealTime();
    OnDown();
}

void Button::OnPointerUp(const PointerEvent& event) {
    // With fingers 1 and 2 down, lifting 1 only erases it; lifting 2 then finds it alone in the
    // list and releases.
    if (_pointers.size() == 1 && _pointers.front() == event.pointerId) Release();
    std::erase(_pointers, event.pointerId);
}

void Button::OnPointerClick(const PointerEvent&) {
    // A click counts only once no finger is held, so one that arrives while a second finger is
    // still down is dropped.
    if (_interactable && IsActiveAndEnabled() && !IsPressed()) Click();
}

void Button::Awake() {
    // Taken before any squash, since both tweens scale from this value.
    _restScale = Owner().LocalScale();
    if (!_interactable) ShowInteractable();
}

void Button::OnDisable() {
    Release();
    // `Release` has just started the spring back; completing it here keeps a disabled button from
    // staying squashed.
    _squash.Complete();
}

void Button::Release() {
    if (!IsPressed()) return;
    // Cleared before `OnUp`, so handlers see `IsPressed()` as false and a second call does
    // nothing.
    _pointers.clear();
    _squash.Kill();
    _squash = Tweens::Scale(Owner(), _restScale, ReleaseSeconds).SetEase(Ease::OutBack).SetRealTime();
    OnUp();
}

void Button::ShowInteractable() {
    if (const Ref<CanvasGroup> group = GetComponent<CanvasGroup>()) group->SetAlpha(_interactable ? 1.0f : DimmedAlpha);
}

}  // namespace engine
