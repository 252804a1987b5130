#pragma once

#include "game/actors/states/StateBase.h"
#include "game/guests/points/WorldPointType.h"

namespace fernwick {

class Actor;
class ActorWorldPoints;
class LocomotionAnimatorModule;

/// Walks the guest to a free point of one kind, gives the point back on arrival and goes on to its next activity.
class ActorGoToTypePointState final : public StateBase {
public:
    static void Describe(Schema<ActorGoToTypePointState>& schema);

    ActorStates StateID() const override { return ActorStates::GoToTypePoint; }
    bool UseStepByStep() const override { return _useStepByStep; }
    WorldPointType PointType() const { return _pointType; }

private:
    void Inject(Container& services) override;
    void OnStartState() override {}
    Routine StepByStep() override;
    void OnEndState() override;

    bool _useStepByStep = true;
    WorldPointType _pointType = WorldPointType::DanceSpot;

    Ref<Actor> _actor;
    Ref<LocomotionAnimatorModule> _locomotion;
    Ref<ActorWorldPoints> _worldPoints;
    Ref<SceneObject> _lastPoint;
};

}  // namespace fernwick
