#pragma once

#include "game/actors/states/StateBase.h"

namespace fernwick {

class Actor;
class AnimatorModule;
class BodyReferencesModule;
class LocomotionAnimatorModule;

/// Puts a guest back on its idle point at once, out of everybody's sight, and starts its activities from the first.
class ReturnToIdleState final : public StateBase {
public:
    static void Describe(Schema<ReturnToIdleState>& schema) { schema.Extends<StateBase>(); }

    ActorStates StateID() const override { return ActorStates::ReturnToIdle; }

private:
    void Inject(Container& services) override;
    void OnInitializeState() override;
    void OnStartState() override;
    void OnEndState() override;
    Routine RestartActivitiesRoutine();
    Ref<SceneObject> IdlePoint() const;

    Ref<BodyReferencesModule> _bodyReferencesModule;
    Ref<LocomotionAnimatorModule> _locomotionModule;
    Ref<AnimatorModule> _animatorModule;
    Ref<Actor> _actor;

    Ref<SceneObject> targetPoint;
    bool _isDestinationReached = false;
    RoutineHandle _restart;
};

}  // namespace fernwick
