#pragma once

#include "game/guests/idle/IdleStateBase.h"

namespace fernwick {

class ActorWorldPoints;
class AnimatorModule;
class BodyReferencesModule;
class EmotionsModule;
class HeadIKModule;
class SocketBase;
class Socketable;

/// Stands about for one idle cycle, now and then stretching or looking round, then gets on with its next activity.
class IdleStandingState final : public IdleStateBase {
public:
    static void Describe(Schema<IdleStandingState>& schema);

    ActorStates StateID() const override { return ActorStates::IdleStanding; }
    bool UseStepByStep() const override { return true; }

private:
    void Inject(Container& services) override;
    void OnInitializeState() override;
    void OnStartState() override;
    void OnEndState() override;
    Routine StepByStep() override;
    Vec2 _idleDurationLimits{5, 10};           ///< Seconds, least and most, of one cycle.
    std::vector<std::string> _idleAnimations;  ///< The little things it does meanwhile, by their state names.
    float _idleDuration = 0;

    Ref<AnimatorModule> _animatorModule;
    Ref<HeadIKModule> _headIKModule;
    Ref<ActorWorldPoints> _worldPoints;
    Ref<BodyReferencesModule> _bodyReferences;
    Ref<EmotionsModule> _emotionsModule;
};

}  // namespace fernwick
