#pragma once

#include "game/guests/idle/IdleStateBase.h"

namespace fernwick {

class AnimatorModule;
class HeadIKModule;
class SittingModule;

/// Gets a seated guest up onto the spot in front of its seat in two halves of a clip, and goes on to its next
/// activity. A guest that is not seated skips it. It keeps the idle point of its base, but not its sensor.
class ActorStandUpState : public IdleStateBase {
public:
    static void Describe(Schema<ActorStandUpState>& schema) { schema.Extends<IdleStateBase>(); }

    bool CanEnter() const override;
    bool UseStepByStep() const override { return true; }

protected:
    ActorStandUpState(int firstAnimation, int secondAnimation, float headWeight, bool restoreLook)
        : _firstAnimation(firstAnimation),
          _secondAnimation(secondAnimation),
          _headWeight(headWeight),
          _restoreLook(restoreLook) {}

    void Inject(Container& services) override;
    void OnStartState() override;
    Routine StepByStep() override;
    void OnEndState() override;

    /// The class's name, for what it logs.
    virtual std::string_view Name() const = 0;

private:
    Routine StandUp();

    int _firstAnimation;
    int _secondAnimation;
    float _headWeight;
    bool _restoreLook;

    Ref<AnimatorModule> _animatorModule;
    Ref<HeadIKModule> _headIKModule;
    Ref<SittingModule> _sittingModule;
};

/// Gets up from sitting sideways on a sofa.
class ActorStandUpFromSofaSideSitState final : public ActorStandUpState {
public:
    static void Describe(Schema<ActorStandUpFromSofaSideSitState>& schema) { schema.Extends<ActorStandUpState>(); }
    ActorStandUpFromSofaSideSitState();

    ActorStates StateID() const override { return ActorStates::StandUpFromSofaSideSit; }

private:
    std::string_view Name() const override { return "ActorStandUpFromSofaSideSitState"; }
};

/// Gets up from sitting sideways on a chair.
class ActorStandUpFromChairSideState final : public ActorStandUpState {
public:
    static void Describe(Schema<ActorStandUpFromChairSideState>& schema) { schema.Extends<ActorStandUpState>(); }
    ActorStandUpFromChairSideState();

    ActorStates StateID() const override { return ActorStates::StandUpFromChairSideSit; }

private:
    std::string_view Name() const override { return "ActorStandUpFromChairSideState"; }
};

/// Gets up from sitting facing forward.
class ActorStandUpFromSitState final : public ActorStandUpState {
public:
    static void Describe(Schema<ActorStandUpFromSitState>& schema) { schema.Extends<ActorStandUpState>(); }
    ActorStandUpFromSitState();

    ActorStates StateID() const override { return ActorStates::StandUpFromSit; }

private:
    std::string_view Name() const override { return "ActorStandUpFromSitState"; }
};

}  // namespace fernwick
