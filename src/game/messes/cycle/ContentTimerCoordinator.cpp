#include "game/messes/cycle/ContentTimerCoordinator.h"

namespace fernwick {

void ContentTimerCoordinator::Describe(Schema<ContentTimerCoordinator>& schema) {
    schema.Field("sharedResetEnabled", &ContentTimerCoordinator::_sharedResetEnabled);
}

void ContentTimerCoordinator::Awake() {
    if (_logics.empty()) OnHierarchyUnpack();
}

void ContentTimerCoordinator::OnEnable() {
    for (const Ref<IPlayerActivityLogic>& logic : _logics) {
        if (logic) logic->OnPlayerActivity.Add(this, &ContentTimerCoordinator::OnPlayerActivity);
    }
}

void ContentTimerCoordinator::OnDisable() {
    for (const Ref<IPlayerActivityLogic>& logic : _logics) {
        if (logic) logic->OnPlayerActivity.Remove(this, &ContentTimerCoordinator::OnPlayerActivity);
    }
}

void ContentTimerCoordinator::OnPlayerActivity() {
    if (!_sharedResetEnabled) return;
    for (const Ref<IPlayerActivityLogic>& logic : _logics) {
        if (logic) logic->ResetAutoSpawnTimer();
    }
}

}  // namespace fernwick
