#pragma once

#include "game/actors/states/StateBase.h"
#include "game/core/enums/TypeKeys.h"

namespace fernwick {

class Actor;
class ActorKnockoutState;
class ActorWorldPoints;
class BodyReferencesModule;
class CheckRespawnAccessabilityModule;
class ImposterModule;
class LocomotionAnimatorModule;
class SensorModuleBase;

/// Brings a guest back to its routine after a fight, a fright or a fall: it walks to its idle point and takes up
/// its activities again. A guest whose knockout says so wanders from one observe point to the next instead, until
/// nobody sees it, and then appears at home.
class ReturnToFirstState final : public StateBase {
public:
    static void Describe(Schema<ReturnToFirstState>& schema);

    ActorStates StateID() const override { return ActorStates::ReturnToFirstState; }
    bool ShouldWanderObservePoints() const;

private:
    void Inject(Container& services) override;
    void OnInitializeState() override;
    void OnStartState() override;
    void OnUpdateState(float deltaTime) override;
    void OnEndState() override;
    void OnPlayerEnterArea();
    void OnPlayerExitArea();
    void OnDestinationReached();
    void GoToNextObservePoint();
    void Restart();
    Routine RestartActivitiesRoutine();
    bool StandsInForceReturnArea() const;

    bool resetIndex = true;  ///< Back home, start again from the first activity rather than the next.
    std::vector<AreaZoneType> _forceReturnToTargetZoneTypes;  ///< Areas from which the guest always walks home.

    Ref<SensorModuleBase> _sensorModule;
    Ref<BodyReferencesModule> _bodyReferencesModule;
    Ref<LocomotionAnimatorModule> _locomotionModule;
    Ref<ImposterModule> _imposterModule;
    Ref<Actor> _actor;
    Ref<ActorWorldPoints> _worldPoints;
    Ref<CheckRespawnAccessabilityModule> _checkRespawnAccessabilityModule;

    Ref<ActorKnockoutState> _actorKnockoutState;
    bool _forceReturnToTarget = false;
    bool _isDestinationReached = false;
    bool _gaveUpWalkHome = false;  ///< The walk home went nowhere and was given up short of home.
    RoutineHandle _restart;
};

}  // namespace fernwick
