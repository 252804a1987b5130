#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/tweens/Tween.h"
#include "engine/ui/events/PointerEvent.h"

namespace engine {

/// Squashes while it is pressed, also in a pause. It needs a graphic with `raycastTarget` on or below its object.
class Button : public Component, public IPointerHandler {
public:
    static void Describe(Schema<Button>& schema);

    /// For the first finger down and the last one up.
    Event<> OnDown;
    Event<> OnUp;
    Event<> OnClick;

    bool IsPressed() const { return !_pointers.empty(); }
    bool IsInteractable() const { return _interactable; }
    /// Dims the object's `CanvasGroup`, if it has one.
    void SetInteractable(bool interactable);

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerClick(const PointerEvent& event) override;

protected:
    void Awake() override;
    void OnDisable() override;
    virtual void Click() { OnClick(); }

private:
    void Release();
    void ShowInteractable();

    bool _interactable = true;
    Vec2 _pressedScale{0.95f, 0.88f};  ///< Times the scale at rest.

    std::vector<int> _pointers;
    Vec3 _restScale = Vector::One;
    Tween _squash;
};

}  // namespace engine
