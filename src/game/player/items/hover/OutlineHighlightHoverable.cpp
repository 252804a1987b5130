/*
 * Switches an item's outline on when the player's look arrives and off when it leaves. It keeps no
 * state of its own, and the outline must be assigned.
 */
#include "game/player/items/hover/OutlineHighlightHoverable.h"

#include "game/visuals/outline/OutlineRenderer.h"

namespace fernwick {

void OutlineHighlightHoverable::Describe(Schema<OutlineHighlightHoverable>& schema) {
    schema.Required("outline", &OutlineHighlightHoverable::_outline);
}

void OutlineHighlightHoverable::OnHoverEnter() { _outline->Activate(); }

void OutlineHighlightHoverable::OnHoverExit() { _outline->Deactivate(); }

}  // namespace fernwick
