#pragma once

#include "game/actors/states/IStateNotifier.h"
#include "game/actors/states/StateBase.h"
#include "game/core/enums/TypeKeys.h"

namespace fernwick {

class Actor;
class ActorWorldPoints;
class HeadIKModule;
class LocomotionAnimatorModule;

/// Walks the guest to a free observe point, in its areas if it has any, and goes on to its next activity there.
/// The point stays the guest's until the state ends, so nobody else heads for it meanwhile.
class ActorGoToObservePointState final : public StateBase, public IStateNotifier {
public:
    static void Describe(Schema<ActorGoToObservePointState>& schema);

    ActorStates StateID() const override { return ActorStates::GoToObservePoint; }
    bool UseStepByStep() const override { return _useStepByStep; }
    Event<>& OnStateStart() override { return _onStateStart; }
    Event<>& OnStateEnd() override { return _onStateEnd; }
    const std::vector<AreaZoneType>& AreaZoneTypes() const { return _areaZoneTypes; }
    void SetAreaZoneTypes(std::vector<AreaZoneType> areas) { _areaZoneTypes = std::move(areas); }

private:
    void Inject(Container& services) override;
    void OnStartState() override;
    Routine StepByStep() override;
    void OnEndState() override;

    bool _useStepByStep = true;
    bool _turnAtEnd = true;  ///< Turns to face the way the point faces once there.
    std::vector<AreaZoneType> _areaZoneTypes;

    Ref<Actor> _actor;
    Ref<LocomotionAnimatorModule> _locomotion;
    Ref<HeadIKModule> _headIK;
    Ref<ActorWorldPoints> _worldPoints;
    Event<> _onStateStart;
    Event<> _onStateEnd;
};

}  // namespace fernwick
