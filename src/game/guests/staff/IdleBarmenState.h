#pragma once

#include "engine/scene/Tweens.h"
#include "game/guests/idle/IdleStateBase.h"

namespace fernwick {

class ActorWorldPoints;
class AnimatorModule;
class HeadIKModule;

/// The barman at his post behind the bar: waits with a bottle in his hand, juggles it and shakes a drink, and goes on
/// to his next activity. The bottle pops up when he starts and shrinks away when he stops.
class IdleBarmenState final : public IdleStateBase {
public:
    static void Describe(Schema<IdleBarmenState>& schema);

    ActorStates StateID() const override { return ActorStates::BarmenIdle; }
    bool UseStepByStep() const override { return true; }

private:
    void Inject(Container& services) override;
    void OnInitializeState() override;
    void OnDestroy() override { _scaleTweener.Kill(); }
    void OnStartState() override;
    Routine StepByStep() override;
    void OnEndState() override;

    Ref<SceneObject> _barmenBottle;  ///< In his hand while he works.

    Ref<AnimatorModule> _animatorModule;
    Ref<HeadIKModule> _headIKModule;
    Ref<ActorWorldPoints> _worldPoints;

    Tween _scaleTweener;
};

}  // namespace fernwick
