/*
 * Answers activity in any listed logic by restarting the spawn timers of all of them, the active
 * one included, unless shared reset is off. The list must be filled before OnEnable, which
 * attaches the listeners.
 */
#include "game/messes/cycle/ContentTimerCoordinator.h"

namespace fernwick {

void ContentTimerCoordinator::Describe(Schema<ContentTimerCoordinator>& schema) {
    schema.Field("sharedResetEnabled", &ContentTimerCoordinator::_sharedResetEnabled);
}

void ContentTimerCoordinator::Awake() {
    // Collects the logics here if the unpack hook has not done so already.
    if (_logics.empty()) OnHierarchyUnpack();
}

void ContentTimerCoordinator::OnEnable() {
    for (const Ref<IPlayerActivityLogic>& logic : _logics) {
        if (logic) {
            ListenWhileEnabled(logic, &IPlayerActivityLogic::OnPlayerActivity,
                               &ContentTimerCoordinator::OnPlayerActivity);
        }
    }
}

void ContentTimerCoordinator::OnPlayerActivity() {
    if (!_sharedResetEnabled) return;
    for (const Ref<IPlayerActivityLogic>& logic : _logics) {
        if (logic) logic->ResetAutoSpawnTimer();
    }
}

}  // namespace fernwick
