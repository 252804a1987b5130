/*
 * Exposes a group's look to the schema and sets all of it at once, through the same setters that a
 * single change uses.
 */
#include "engine/ui/CanvasGroup.h"

namespace engine {

void CanvasGroup::Describe(Schema<CanvasGroup>& schema) {
    schema.Field("alpha", &CanvasGroup::_alpha)
        .Field("interactable", &CanvasGroup::_interactable)
        .Field("blocksRaycasts", &CanvasGroup::_blocksRaycasts)
        .Method("SetVisible", &CanvasGroup::SetVisible);
}

void CanvasGroup::SetVisible(bool visible) {
    SetAlpha(visible ? 1.0f : 0.0f);
    SetInteractable(visible);
    SetBlocksRaycasts(visible);
}

}  // namespace engine
