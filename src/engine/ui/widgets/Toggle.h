#pragma once

#include "engine/ui/widgets/Button.h"

namespace engine {

class RectTransform;

/// A button that is on or off, and flips when it is clicked.
class Toggle final : public Button {
public:
    static void Describe(Schema<Toggle>& schema);

    Event<bool> OnValueChanged;

    bool IsOn() const { return _isOn; }
    /// Raises `OnValueChanged` if that changes it.
    void SetOn(bool on);
    void SetOnWithoutNotify(bool on);

private:
    void OnEnable() override;
    void Click() override;
    void Show(bool animated);

    bool _isOn = false;
    Ref<SceneObject> _onObject;  ///< Active only while it is on.
    Ref<RectTransform> _knob;    ///< Authored where it stands when on; off is as far to the other side.

    Tween _slide;
    std::optional<Vec2> _knobOnPosition;
};

}  // namespace engine
