/*
 * Shows the glove model that matches the holding hand and keeps the pickup's outline in step with
 * it. Grab and release events, like direct calls to SwitchHand, end in Show, which sets both
 * renderers and then the outlines from the same flag.
 */
#include "game/weapons/melee/BoxGlove.h"

#include "engine/render/renderers/Renderer.h"
#include "game/grab/pickups/Pickup.h"
#include "game/visuals/outline/OutlineRenderer.h"

namespace fernwick {

void BoxGlove::Describe(Schema<BoxGlove>& schema) {
    using Self = BoxGlove;
    schema.Field("switchHandBone", &Self::_switchHandBone)
        .Required("leftBoxHandRenderer", &Self::_leftBoxHandRenderer)
        .Required("rightBoxHandRenderer", &Self::_rightBoxHandRenderer)
        .Field("outlineRendererLeft", &Self::_outlineRendererLeft)
        .Field("outlineRendererRight", &Self::_outlineRendererRight);
}

void FireAxe::Describe(Schema<FireAxe>& schema) { schema.NoSettings(); }

void BoxGlove::Awake() {
    // Fetched before Show, since ChangeOutline hands the outline to the pickup.
    _pickup = GetComponent<Pickup>();
    Show(_isLeft);
}

void BoxGlove::OnEnable() {
    // Without a pickup there are no grab events to follow, and the model changes only through
    // SwitchHand.
    if (!_pickup) return;
    ListenWhileEnabled(_pickup, &Pickup::OnGrabbed, &BoxGlove::OnGrabbed);
    ListenWhileEnabled(_pickup, &Pickup::OnUngrabbed, &BoxGlove::OnUngrabbed);
}

void BoxGlove::OnGrabbed(GripBase&, HandType hand) {
    _isGrabbed = true;
    SwitchHand(hand);
}

void BoxGlove::OnUngrabbed(GripBase&) {
    _isGrabbed = false;
    Show(true);
}

void BoxGlove::SwitchHand(HandType hand) { Show(hand == HandType::Left); }

void BoxGlove::Show(bool isLeft) {
    _isLeft = isLeft;
    if (_leftBoxHandRenderer) _leftBoxHandRenderer->SetEnabled(isLeft);
    if (_rightBoxHandRenderer) _rightBoxHandRenderer->SetEnabled(!isLeft);
    ChangeOutline(isLeft);
}

void BoxGlove::ChangeOutline(bool isLeft) {
    const Ref<OutlineRenderer>& shown = isLeft ? _outlineRendererLeft : _outlineRendererRight;
    const Ref<OutlineRenderer>& hidden = isLeft ? _outlineRendererRight : _outlineRendererLeft;
    // Both sides may share one outline, which must not be switched off just before it is given to
    // the pickup.
    if (hidden && hidden != shown) hidden->Deactivate();
    if (_pickup && shown) _pickup->SetOutlinable(shown);
}

}  // namespace fernwick
