#pragma once

#include "engine/ui/widgets/Toggle.h"
#include "game/core/Game.h"

namespace fernwick {

/// Shows one of two objects, as the toggle beside it is on or off.
class ToggleSwitch final : public Component {
public:
    static void Describe(Schema<ToggleSwitch>& schema);

private:
    void Awake() override { _toggle = GetComponent<Toggle>(); }
    void OnEnable() override;
    void ShowFace(bool on);

    Ref<SceneObject> _onObject;
    Ref<SceneObject> _offObject;

    Ref<Toggle> _toggle;
};

}  // namespace fernwick
