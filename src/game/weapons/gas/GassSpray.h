#pragma once

#include "game/core/Game.h"
#include "game/core/enums/TypeKeys.h"
#include "game/core/update/UpdateHandle.h"
#include "game/spatial/activity/IActivationHandler.h"

namespace fernwick {

class Actor;
class DistanceCheckAgent;
class DistanceCheckArea;
class DistanceCheckSystem;
class PersistentUpdateService;
class PickupTriggerHandImpulse;
class StateMachineModule;

/// A canister of gas: while its button is held, each guest in the cloud before its nozzle starts choking, once for
/// each time it steps in, and the spray pushes back on the hand.
class GassSpray final : public Component, public IActivationHandler {
public:
    static void Describe(Schema<GassSpray>& schema);

    /// One guest in the cloud.
    struct ActorAgentInArea {
        bool isInGyphnoProcess = false;  ///< Gassed already, this time in.
        Ref<DistanceCheckAgent> agent;
        Ref<fernwick::Actor> actor;
        Ref<StateMachineModule> stateMachineModule;
    };

    void OnPressed();
    void OnUnpressed();
    void OnActivateObject() override;
    void OnDeactivateObject() override;

private:
    void Inject(Container& services) override;
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnAgentEnterCheckArea(DistanceCheckAgent& agent, DistanceCheckArea& area);
    void OnAgentLeaveCheckArea(DistanceCheckAgent& agent, DistanceCheckArea& area);
    void FixedUpdateStep(float deltaTime);
    void SetStepRegistered(bool registered);

    Ref<DistanceCheckArea> actorsCheckArea;  ///< The cloud.
    CheckAgentType actorAgentType;           ///< The guests'.
    Ref<SceneObject> _firePoint;             ///< The nozzle, which sprays along its forward axis.

    Ref<DistanceCheckSystem> _distanceCheckSystem;
    Ref<PersistentUpdateService> _persistentUpdateService;

    std::vector<ActorAgentInArea> _actorsInArea;
    Ref<PickupTriggerHandImpulse> _pickupTriggerHandImpulse;
    UpdateHandle _fixedUpdateHandle{this};
    bool _isUpdateRegistered = false;
    bool _isAwake = true;
    bool _active = false;
};

}  // namespace fernwick
