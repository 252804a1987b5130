#pragma once

#include "engine/render/renderers/Renderer.h"
#include "game/grab/buttons/UIButton.h"

namespace fernwick {

struct UIButtonContainer {
    static void Describe(Schema<UIButtonContainer>& schema);

    Ref<UIButton> Button;
    Ref<engine::Renderer> Renderer;
    bool ChangeMaterial = true;
    bool OtherMaterialGroup = false;  ///< It takes the group's second pair of materials.
    Ref<SceneObject> CategoryRoot;    ///< Shown while it is the chosen one.
};

/// Radio buttons: the last one pressed stays in.
class UIButtonGroup final : public Component {
public:
    static void Describe(Schema<UIButtonGroup>& schema);

private:
    void Start() override;
    void Choose(UIButton& button);
    void SetHeld(const UIButtonContainer& container, bool held) const;

    std::vector<UIButtonContainer> _buttons;
    int _defaultButtonID = 0;
    int _materialID = 0;  ///< The slot of the renderers that is changed.
    Asset<Material> _activeMaterial;
    Asset<Material> _inactiveMaterial;
    Asset<Material> _activeMaterialOther;
    Asset<Material> _inactiveMaterialOther;
};

}  // namespace fernwick
