/*
 * Exposes the two hover events to the settings, so that reactions to the player's look can be
 * attached there.
 */
#include "game/player/items/hover/EventHoverable.h"

namespace fernwick {

void EventHoverable::Describe(Schema<EventHoverable>& schema) {
    schema.Field("onHoverStarted", &EventHoverable::OnHoverStarted)
        .Field("onHoverEnded", &EventHoverable::OnHoverEnded);
}

}  // namespace fernwick
