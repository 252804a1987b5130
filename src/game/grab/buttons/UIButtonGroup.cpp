#include "game/grab/buttons/UIButtonGroup.h"

namespace fernwick {

void UIButtonContainer::Describe(Schema<UIButtonContainer>& schema) {
    schema.Required("button", &UIButtonContainer::button)
        .Field("renderer", &UIButtonContainer::renderer)
        .Field("changeMaterial", &UIButtonContainer::changeMaterial)
        .Field("otherMaterialGroup", &UIButtonContainer::otherMaterialGroup)
        .Field("categoryRoot", &UIButtonContainer::categoryRoot);
}

void UIButtonGroup::Describe(Schema<UIButtonGroup>& schema) {
    schema.Required("buttons", &UIButtonGroup::_buttons)
        .Field("defaultButtonID", &UIButtonGroup::_defaultButtonID)
        .Field("materialID", &UIButtonGroup::_materialID)
        .Field("activeMaterial", &UIButtonGroup::_activeMaterial)
        .Field("inactiveMaterial", &UIButtonGroup::_inactiveMaterial)
        .Field("activeMaterialOther", &UIButtonGroup::_activeMaterialOther)
        .Field("inactiveMaterialOther", &UIButtonGroup::_inactiveMaterialOther);
}

void UIButtonGroup::Start() {
    for (const UIButtonContainer& container : _buttons) container.button->Press.Add(this, &UIButtonGroup::Choose);
    Choose(*_buttons.at(_defaultButtonID).button);
}

void UIButtonGroup::Choose(UIButton& button) {
    for (const UIButtonContainer& container : _buttons) SetHeld(container, container.button == &button);
}

void UIButtonGroup::SetHeld(const UIButtonContainer& container, bool held) const {
    container.button->SetForcePressed(held);
    if (container.categoryRoot) container.categoryRoot->SetActive(held);
    if (!container.changeMaterial || !container.renderer) return;
    const Asset<Material>& active = container.otherMaterialGroup ? _activeMaterialOther : _activeMaterial;
    const Asset<Material>& inactive = container.otherMaterialGroup ? _inactiveMaterialOther : _inactiveMaterial;
    container.renderer->SetSharedMaterial(held ? active : inactive, _materialID);
}

}  // namespace fernwick
