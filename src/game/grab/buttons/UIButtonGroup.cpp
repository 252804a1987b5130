/*
 * Keeps one of several buttons held in. A Press from any of them runs Choose, which visits every
 * container and sets its button, category root and material to match.
 */
#include "game/grab/buttons/UIButtonGroup.h"

namespace fernwick {

void UIButtonContainer::Describe(Schema<UIButtonContainer>& schema) {
    schema.Required("button", &UIButtonContainer::Button)
        .Field("renderer", &UIButtonContainer::Renderer)
        .Field("changeMaterial", &UIButtonContainer::ChangeMaterial)
        .Field("otherMaterialGroup", &UIButtonContainer::OtherMaterialGroup)
        .Field("categoryRoot", &UIButtonContainer::CategoryRoot);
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
    for (const UIButtonContainer& container : _buttons) container.Button->Press.Add(this, &UIButtonGroup::Choose);
    // Subscribing comes first; then the default is chosen, which also releases the others and
    // hides their roots. The at call throws if the id is outside the list.
    Choose(*_buttons.at(_defaultButtonID).Button);
}

void UIButtonGroup::Choose(UIButton& button) {
    // The default button may raise Press itself once it has travelled in; choosing it again
    // changes nothing further.
    for (const UIButtonContainer& container : _buttons) SetHeld(container, container.Button == &button);
}

void UIButtonGroup::SetHeld(const UIButtonContainer& container, bool held) const {
    container.Button->SetForcePressed(held);
    if (container.CategoryRoot) container.CategoryRoot->SetActive(held);
    // The root is switched before this return, so an entry without a renderer still shows its
    // category.
    if (!container.ChangeMaterial || !container.Renderer) return;
    const Asset<Material>& active = container.OtherMaterialGroup ? _activeMaterialOther : _activeMaterial;
    const Asset<Material>& inactive = container.OtherMaterialGroup ? _inactiveMaterialOther : _inactiveMaterial;
    container.Renderer->SetSharedMaterial(held ? active : inactive, _materialID);
}

}  // namespace fernwick
