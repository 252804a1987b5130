/*
 * Adds the touch settings and the three touch events to what WorldControl describes; the behaviour
 * itself is a set of one-line overrides in the class.
 */
#include "game/player/world/WorldTouchButton.h"

namespace fernwick {

void WorldTouchButton::Describe(Schema<WorldTouchButton>& schema) {
    schema.Extends<WorldControl>()
        .Field("mustHover", &WorldTouchButton::_mustHover)
        .Field("allowCameraMovementOnDrag", &WorldTouchButton::_allowCameraMovementOnDrag)
        .Field("onTouchDown", &WorldTouchButton::OnTouchDown)
        .Field("onTouchUp", &WorldTouchButton::OnTouchUp)
        .Field("onDragEvent", &WorldTouchButton::OnDragEvent);
}

}  // namespace fernwick
