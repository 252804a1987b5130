#pragma once

#include "game/core/components/IHierarchyUnpackHook.h"
#include "game/messes/cycle/IPlayerActivityLogic.h"

namespace fernwick {

/// Keeps new messes away from a busy player: cleaning anything restarts the timers of all the owners below it.
class ContentTimerCoordinator final : public Component, public IHierarchyUnpackHook {
public:
    static void Describe(Schema<ContentTimerCoordinator>& schema);

    void OnHierarchyUnpack() override { _logics = GetComponentsInChildren<IPlayerActivityLogic>(); }

private:
    void Awake() override;
    void OnEnable() override;
    void OnPlayerActivity();

    bool _sharedResetEnabled = true;

    std::vector<Ref<IPlayerActivityLogic>> _logics;
};

}  // namespace fernwick
