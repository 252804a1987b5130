/*
 * Switches the outline and label with the player's gaze and remembers that gaze for subclasses,
 * updating the flag before the event so that handlers see the new state.
 */
#include "game/player/world/WorldControl.h"

#include "game/visuals/outline/OutlineRenderer.h"

namespace fernwick {

void WorldControl::Describe(Schema<WorldControl>& schema) {
    schema.Field("outlineRenderer", &WorldControl::_outlineRenderer)
        .Field("canvas", &WorldControl::_canvas)
        .Field("onHoverStart", &WorldControl::OnHoverStart)
        .Field("onHoverEnd", &WorldControl::OnHoverEnd);
}

void WorldControl::Awake() {
    if (_canvas) _canvas->SetActive(false);
}

void WorldControl::OnHoverEnter() {
    if (!IsEnabled()) return;
    if (_outlineRenderer) _outlineRenderer->Activate();
    if (_canvas) _canvas->SetActive(true);
    _lookedAt = true;
    OnHoverStart();
}

void WorldControl::OnHoverExit() {
    // Leaving is not tested for being enabled, so a control disabled while looked at still goes
    // dark.
    if (_outlineRenderer) _outlineRenderer->Deactivate();
    if (_canvas) _canvas->SetActive(false);
    _lookedAt = false;
    OnHoverEnd();
}

}  // namespace fernwick
