#pragma once

#include "engine/ui/Image.h"
#include "engine/ui/events/PointerEvent.h"
#include "game/core/Game.h"

namespace fernwick {

/// A panel that one finger can press and drag across.
class PanelButton final : public Component, public IPointerHandler {
public:
    static void Describe(Schema<PanelButton>& schema);

    Event<const PointerEvent&> Pressed;
    /// Only for a finger that is lifted over the panel.
    Event<const PointerEvent&> UnPressed;

    bool HaveColorImage() const { return _colorImage != nullptr; }
    bool IsPressed() const { return _isPressed; }
    /// This frame's movement, in fractions of the screen.
    Vec2 DragValue() const { return _dragValue; }

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerEnter(const PointerEvent& event) override;
    void OnPointerExit(const PointerEvent& event) override;
    void OnBeginDrag(const PointerEvent& event) override { RestartDrag(event); }
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override { RestartDrag(event); }

private:
    void Awake() override;
    void OnDisable() override { _isPressed = false; }
    void Update() override;
    void RestartDrag(const PointerEvent& event);
    void SetOverButton(bool over);

    Ref<Image> _colorImage;
    Color _pressedColor;

    Color _defaultColor;
    bool _isPressed = false;
    bool _isOverButton = false;
    int _activePointerId = 0;
    Vec2 _lastSavedDragPosition;
    Vec2 _newPositionFromDrag;
    Vec2 _dragValue;
};

}  // namespace fernwick
