/*
 * Switches the overlays, the quest panel and the enter button together, so an event calls it with
 * false on entry and true on restore. It remembers no earlier state: showing turns on whatever it
 * is given, even what was hidden before.
 */
#include "game/minigames/events/EventOverlays.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "game/player/world/WorldButton.h"

namespace fernwick {

namespace {

void SetOverlaysVisible(std::span<const engine::Ref<engine::SceneObject>> overlays, bool visible) {
    for (const engine::Ref<engine::SceneObject>& overlay : overlays) {
        if (!overlay) continue;
        // The first match decides: a CanvasGroup is preferred to a Canvas, and an object with
        // neither is switched off as a whole, along with its children.
        if (const engine::Ref<engine::CanvasGroup> group = overlay->GetComponent<engine::CanvasGroup>()) {
            group->SetVisible(visible);
        } else if (const engine::Ref<engine::Canvas> canvas = overlay->GetComponent<engine::Canvas>()) {
            canvas->SetEnabled(visible);
        } else {
            overlay->SetActive(visible);
        }
    }
}

}  // namespace

void SetWorldOverlaysVisible(std::span<const engine::Ref<engine::SceneObject>> overlays,
                             const engine::Ref<engine::SceneObject>& questPanel,
                             const engine::Ref<WorldButton>& enterButton, bool visible) {
    SetOverlaysVisible(overlays, visible);
    if (questPanel) questPanel->SetActive(visible);
    if (enterButton) enterButton->Owner().SetActive(visible);
}

}  // namespace fernwick
