/*
 * Turns ray calls into hover, unhover and click events, ignoring them all while _isActive is
 * false.
 */
#include "game/grab/buttons/ButtonRayUI.h"

namespace fernwick {

void ButtonRayUI::Describe(Schema<ButtonRayUI>& schema) {
    schema.Field("pressSound", &ButtonRayUI::_pressSound)
        .Field("isActive", &ButtonRayUI::_isActive)
        .Field("onClick", &ButtonRayUI::OnClick)
        .Field("onHover", &ButtonRayUI::OnHover)
        .Field("onUnhover", &ButtonRayUI::OnUnhover);
}

void ButtonRayUI::Hover(const Component& hand) {
    if (!_isActive) return;
    _hands.insert(hand.InstanceId());
    OnHover();
}

void ButtonRayUI::Unhover(const Component& hand) {
    if (!_isActive) return;
    _hands.erase(hand.InstanceId());
    // Two hands hover and one leaves: the set still holds one id, so OnUnhover waits for the
    // second.
    if (_hands.empty()) OnUnhover();
}

void ButtonRayUI::Click() {
    if (!_isActive) return;
    OnClick();
    if (_pressSound) _audioManager->PlaySound(_pressSound, Owner().Position());
}

}  // namespace fernwick
