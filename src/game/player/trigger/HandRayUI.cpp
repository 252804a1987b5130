/*
 * Casts a ray at each physics step and keeps the button that it meets in `_lastButton`, which a
 * press then clicks. PointAt is the one place that changes it, so hovers and unhovers stay paired.
 */
#include "game/player/trigger/HandRayUI.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/renderers/LineRenderer.h"

namespace fernwick {

namespace {
constexpr float Reach = 100;
constexpr float IdleLength = 1;
}  // namespace

void HandRayUI::Describe(Schema<HandRayUI>& schema) {
    schema.Required("rayOrigin", &HandRayUI::_rayOrigin)
        .Field("line", &HandRayUI::_line)
        .Required("layerMask", &HandRayUI::_layerMask);
}

// No more steps will run to unhover the button.
void HandRayUI::OnDisable() { PointAt(nullptr); }

void HandRayUI::FixedUpdate() {
    const std::optional<RaycastHit> hit =
        Physics::Raycast({_rayOrigin->Position(), _rayOrigin->Forward()}, Reach, _layerMask);
    // The nearest hit counts, so a wall in the mask hides a button behind it.
    PointAt(hit ? hit->collider->GetComponent<ButtonRayUI>() : nullptr);
    // A hit at 3 draws a line of 3; a miss draws 1, though the ray reaches 100.
    if (_line) _line->SetPosition(1, {0, 0, hit ? hit->distance : IdleLength});
}

void HandRayUI::PointAt(Ref<ButtonRayUI> button) {
    if (button == _lastButton) return;
    if (_lastButton) _lastButton->Unhover(*this);
    _lastButton = button;
    if (button) button->Hover(*this);
}

void HandRayUI::OnHitPressed() {
    if (_lastButton) _lastButton->Click();
}

}  // namespace fernwick
