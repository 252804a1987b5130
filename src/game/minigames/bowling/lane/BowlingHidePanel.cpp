/*
 * Moves its object through a straight-edged path of points, one pass at a time, ignoring a request
 * while a pass still runs.
 */
#include "game/minigames/bowling/lane/BowlingHidePanel.h"

#include "engine/scene/Tweens.h"

namespace fernwick {

void BowlingHidePanel::Describe(Schema<BowlingHidePanel>& schema) {
    schema.Required("movePoints", &BowlingHidePanel::movePoints)
        .Field("executeDuration", &BowlingHidePanel::executeDuration);
}

void BowlingHidePanel::Awake() {
    // Positions are copied once, so moving the points later leaves the path unchanged.
    for (const Ref<SceneObject>& point : movePoints) movePath.push_back(point->Position());
    if (!movePath.empty()) Owner().SetPosition(movePath.front());
}

void BowlingHidePanel::Execute() {
    if (_moveTween.IsActive() || movePath.empty()) return;
    _moveTween = Tweens::Path(Owner(), movePath, executeDuration, Tweens::PathShape::Straight);
}

}  // namespace fernwick
