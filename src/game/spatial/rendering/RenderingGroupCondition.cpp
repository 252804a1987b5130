/*
 * Keeps `UpdateStep` registered with the persistent update service while the component is enabled;
 * `_updateHandle` links each registration to its removal.
 */
#include "game/spatial/rendering/RenderingGroupCondition.h"

namespace fernwick {

void RenderingGroupCondition::OnEnable() {
    _persistentUpdateService->RegisterUpdate(PersistentUpdateType::Regular,
                                             {this, &RenderingGroupCondition::UpdateStep}, _updateHandle, true);
}

void RenderingGroupCondition::OnDisable() {
    _persistentUpdateService->RemoveUpdate(PersistentUpdateType::Regular, _updateHandle);
}

}  // namespace fernwick
