/*
 * Switches a listed set of renderers on or off together, skipping empty entries, and registers
 * that switch with the schema by name.
 */
#include "game/grab/rig/HandsVisuals.h"

#include "engine/render/renderers/Renderer.h"

namespace fernwick {

void HandsVisuals::Describe(Schema<HandsVisuals>& schema) {
    schema.Field("renderers", &HandsVisuals::_renderers).Method("SetVisible", &HandsVisuals::SetVisible);
}

void HandsVisuals::SetVisible(bool visible) {
    for (Renderer* renderer : _renderers) {
        if (renderer) renderer->SetEnabled(visible);
    }
}

}  // namespace fernwick
