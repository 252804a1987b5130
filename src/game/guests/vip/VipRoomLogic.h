#pragma once

#include "engine/scene/services/Installer.h"
#include "game/core/Game.h"

namespace fernwick {

class Actor;
class ActorSitViewerIdleState;
class ActorStripGirlIdleVipState;
class StateMachineModule;

/// Pairs the VIP room's dancer with the rich guest on its sofa: her show begins when both are at it, and when he
/// gets up she moves on too.
class VipRoomLogic final : public Component {
public:
    static void Describe(Schema<VipRoomLogic>& schema);

    /// Both are at it: she in her show, he seated watching.
    bool CanStartIdleState() const { return isGirlIdleStateActive && isVipPersonIdleStateActive; }

private:
    void Start() override;
    void OnDestroy() override;
    Routine Initialize();

    void OnVipGirlIdleStateStarted() { isGirlIdleStateActive = true; }
    void OnVipGirlIdleStateEnded() { isGirlIdleStateActive = false; }
    void OnVipPersonIdleStateStarted() { isVipPersonIdleStateActive = true; }
    void OnVipPersonIdleStateEnded();

    Ref<Actor> vipPersonActor;
    Ref<Actor> vipGirlActor;

    bool isGirlIdleStateActive = false;
    bool isVipPersonIdleStateActive = false;
    bool isInitialized = false;
    Ref<StateMachineModule> _girlStateMachineModule;
    Ref<StateMachineModule> _vipPersonStateMachineModule;
    Ref<ActorStripGirlIdleVipState> _vipGirlIdleState;
    Ref<ActorSitViewerIdleState> _vipPersonIdleState;
};

/// Lends the scene's VIP room logic to the two states that wait on each other through it.
class VipRoomLogicInstaller final : public Installer {
public:
    static void Describe(Schema<VipRoomLogicInstaller>& schema);

private:
    void InstallBindings(Container& services) override;

    Ref<VipRoomLogic> _vipRoomLogic;
};

}  // namespace fernwick
