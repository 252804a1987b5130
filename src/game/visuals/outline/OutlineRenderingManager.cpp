/*
 * Keeps the list that the rendering pass reads in order of group. A highlight without animation
 * leaves it as soon as removal is asked for, while an animated one waits for the sweep in the
 * culling phase.
 */
#include "game/visuals/outline/OutlineRenderingManager.h"

#include "engine/render/pipeline/Rendering.h"
#include "engine/scene/FrameLoop.h"

namespace fernwick {

OutlineRenderingManager::OutlineRenderingManager() {
    Rendering::AddPass(_pass);
    FrameLoop::Insert(Phase::Culling, "Outlines", this, &OutlineRenderingManager::ProcessAnimatedOutlinesRemove);
}

void OutlineRenderingManager::AddActiveElement(OutlineRenderer& renderer) {
    // Sorts even when it is listed already, as its group may have changed since.
    if (!renderer.AddedToList()) _activeElements.Add(renderer);
    Sort();
}

void OutlineRenderingManager::RemoveActiveElement(OutlineRenderer& renderer) {
    if (!renderer.Animated()) RemoveActiveElementInternal(renderer);
}

void OutlineRenderingManager::ProcessAnimatedOutlinesRemove() {
    bool changed = false;
    // Runs backwards because a removal moves the last entry into the gap: of four, taking out 1
    // brings in 3, already checked.
    for (int index = _activeElements.Lenght() - 1; index >= 0; --index) {
        OutlineRenderer* renderer = _activeElements[index];
        if (renderer && !renderer->HasFadedOut()) continue;
        if (renderer) _activeElements.RemoveSwapBack(*renderer);
        changed = true;
    }
    if (changed) Sort();
}

void OutlineRenderingManager::RemoveActiveElementInternal(OutlineRenderer& renderer) {
    _activeElements.RemoveSwapBack(renderer);
    Sort();
}

void OutlineRenderingManager::Sort() { _activeElements.Sort(OutlineRenderersComparer{}); }

}  // namespace fernwick
