#pragma once

#include <string>
#include <vector>

#include "game/guests/idle/IdleStateBase.h"

namespace fernwick {

class ActorWorldPoints;
class AnimatorModule;
class HeadIKModule;

/// Warms up with one stretch, picked at random, and goes on to her next activity.
class ActorStripStretchState final : public IdleStateBase {
public:
    static void Describe(Schema<ActorStripStretchState>& schema);

    ActorStates StateID() const override { return ActorStates::StripStretch; }
    bool UseStepByStep() const override { return true; }

private:
    void Inject(Container& services) override;
    void OnStartState() override;
    Routine StepByStep() override;
    void OnUpdateState(float) override {}
    void OnEndState() override;

    std::vector<std::string> _animations;  ///< The stretches to pick from.

    Ref<ActorWorldPoints> _worldPoints;
    Ref<AnimatorModule> _animatorModule;
    Ref<HeadIKModule> _headIKModule;
};

/// A comic bounce dance on the spot, over and over, until something else calls her away.
class ActorTwerkState final : public IdleStateBase {
public:
    static void Describe(Schema<ActorTwerkState>& schema) { schema.Extends<IdleStateBase>(); }

    ActorStates StateID() const override { return ActorStates::TwerkDance; }
    bool UseStepByStep() const override { return true; }

private:
    void Inject(Container& services) override;
    void OnStartState() override;
    Routine StepByStep() override;
    void OnUpdateState(float) override {}
    void OnEndState() override;

    Ref<ActorWorldPoints> _worldPoints;
    Ref<AnimatorModule> _animatorModule;
    Ref<HeadIKModule> _headIKModule;
};

}  // namespace fernwick
