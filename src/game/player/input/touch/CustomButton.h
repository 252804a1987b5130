#pragma once

#include "engine/base/Curve.h"
#include "engine/scene/tweens/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/events/PointerEvent.h"
#include "game/core/Game.h"

namespace fernwick {

/// A graphic as it was before its button began to tint it.
struct ButtonGraphicsData {
    Ref<engine::Graphic> Graphic;
    bool RaycastTarget = false;
    engine::Color Color;
};

/// The game's on-screen button: it pops up, dips when pressed, dims while it is of no use and can pulse for attention.
/// Once its object is switched on it ignores presses until it has appeared, unless `Show` is called.
class CustomButton final : public Component, public IPointerHandler {
public:
    static void Describe(Schema<CustomButton>& schema);

    Event<> OnPointerDownAction;
    /// Also when the press was ignored, and when the button is hidden: whatever a press began must be able to end.
    Event<> OnPointerUpAction;
    Event<> OnClick;

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable);
    /// Captured on first use.
    std::span<const ButtonGraphicsData> Graphics();

    void Show();
    /// Shrinks away and then switches its object off.
    void Hide();

    /// These two change only the look, and whether fingers pass through.
    void Enable();
    void Disable();
    /// The look of a press or release alone, for a key that stands in for the button.
    void ShowPressed(bool pressed);
    /// A key that presses the button itself: down and up as a finger's, and a click on the way up. While a finger or
    /// the mouse also holds it, the button hears only the first press, the last release and one click.
    void PressByKey(bool down);

    /// These two leave the running animation alone.
    void EnablePulsing() { _autoPulse = true; }
    void DisablePulsing() { _autoPulse = false; }
    void EnablePulseAnimation();
    void StopPulseAnimation();

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerClick(const PointerEvent& event) override;

private:
    void OnEnable() override;
    void OnDisable() override;
    void Appear();
    void OnAppeared();
    bool AcceptsPresses() const { return _interactable && _visible; }
    /// Replaces the animation in `slot` with one to this scale and, if there is a tint, to the tinted colours.
    Tween Animate(Tween& slot, Vec3 scale, std::optional<Color> tint, float duration, const Curve& curve);

    std::vector<Ref<Graphic>> _graphics;  ///< The ones that are tinted.
    bool _unscaledTime = true;            ///< Animates in a pause too.
    bool _autoPulse = false;
    float _selectDuration = 0.1f;      ///< Seconds.
    float _deselectDuration = 0.1f;    ///< Seconds.
    float _pulseDuration = 1.0f;       ///< Seconds of growing, and as many of shrinking.
    float _appearDuration = 0.5f;      ///< Seconds.
    float _disappearDuration = 0.25f;  ///< Seconds.
    Curve _appearCurve = Curve::Linear(0, 0, 1, 1);
    Curve _pulseCurve = Curve::Linear(0, 0, 1, 1);  ///< Eases everything but appearing and hiding.
    Color _selectedColorMultiplier{0.9f, 0.9f, 0.9f, 1.0f};
    Color _disabledColorMultiplier{1.0f, 1.0f, 1.0f, 0.5f};
    Vec3 _selectedScale{0.9f};
    Vec3 _pulseScale{1.1f};

    bool _visible = false;
    bool _interactable = true;
    bool _pointerHeld = false;
    bool _keyHeld = false;
    Tween _visibilitySequence;
    Tween _interactionSequence;
    std::optional<std::vector<ButtonGraphicsData>> _captured;
};

}  // namespace fernwick
