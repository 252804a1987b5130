#pragma once

#include "game/actors/states/ISitState.h"
#include "game/core/enums/TypeKeys.h"
#include "game/guests/idle/IdleStateBase.h"

namespace fernwick {

class AnimatorEventListener;
class AnimatorModule;
class ActorWorldPoints;
class BodyReferencesModule;
class HeadIKModule;
class ObjectPooler;
class ParticlesPool;
class PickupHoldModule;

/// A seated guest with a hookah's mouthpiece in its hand: it sits at ease a while, then draws on it, and a cloud rises
/// from its mouth at each puff of the clip, until its smoking time is up. The chair's and the sofa's differ only in
/// their clips and where the idle point is.
class ActorHookahSitStateBase : public IdleStateBase, public ISitState {
public:
    static void Describe(Schema<ActorHookahSitStateBase>& schema);

    bool CanEnter() const override;
    bool UseStepByStep() const final { return true; }

protected:
    struct Clips {
        int idle;
        int blow;
    };

    virtual Clips StateClips() const = 0;
    void Inject(Container& services) override;
    void OnInitializeState() override;

private:
    void OnStartState() final;
    void OnUpdateState(float deltaTime) final;
    void OnEndState() final;
    Routine StepByStep() final;
    void OnSmoke(int) {}
    void OnSmokePuff();

    Ref<SceneObject> _hookahPoint;  ///< Where the hand holds the mouthpiece.
    PickupTypes _hookahPoolType;    ///< The pooled mouthpiece.
    Vec2 _animationDurationLimits;  ///< Seconds of smoking, drawn between these at each start.

    Ref<PickupHoldModule> _pickupHoldModule;
    Ref<AnimatorEventListener> _animatorEventListener;
    Ref<AnimatorModule> _animatorModule;
    Ref<HeadIKModule> _headIKModule;
    Ref<ActorWorldPoints> _worldPoints;
    Ref<ObjectPooler> _objectPooler;
    Ref<BodyReferencesModule> _bodyReferences;

    float _animationDuration = 0;
    Ref<ParticlesPool> _smokeFxPool;
};

/// On a chair or a stool.
class ActorHookahSitIdleState final : public ActorHookahSitStateBase {
public:
    static void Describe(Schema<ActorHookahSitIdleState>& schema) { schema.Extends<ActorHookahSitStateBase>(); }

    ActorStates StateID() const override { return ActorStates::IdleSitHookah; }

private:
    Clips StateClips() const override;
    void OnInitializeState() override;
};

/// On a sofa, at a low table.
class ActorHookahSofaIdleState final : public ActorHookahSitStateBase {
public:
    static void Describe(Schema<ActorHookahSofaIdleState>& schema) { schema.Extends<ActorHookahSitStateBase>(); }

    ActorStates StateID() const override { return ActorStates::IdleHookahSitSofa; }

private:
    Clips StateClips() const override;
};

}  // namespace fernwick
