#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/events/PointerEvent.h"

namespace engine {

class RectTransform;

/// A thumb stick. It follows the first finger that lands on a raycast target on or below its object.
class Joystick final : public Component, public IPointerHandler {
public:
    static void Describe(Schema<Joystick>& schema);

    /// No longer than 1; zero while it is not held.
    Vec2 Direction() const { return _direction; }
    float Horizontal() const { return _direction.x; }
    float Vertical() const { return _direction.y; }
    bool IsHeld() const { return _pointer.has_value(); }
    float Range() const { return _range; }

    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;

private:
    void OnDisable() override { Release(); }
    void Release();

    Ref<RectTransform> _background;
    Ref<RectTransform> _handle;  ///< A child of the background.
    float _range = 64.0f;        ///< Units that the thumb travels to full tilt.
    float _deadZone = 0.1f;      ///< The fraction of the range that reads as rest.
    bool _floating = false;      ///< The background jumps to where the thumb lands.

    std::optional<int> _pointer;
    Vec2 _restPosition;
    Vec2 _direction;
};

}  // namespace engine
