#pragma once

#include "game/core/enums/TypeKeys.h"
#include "game/guests/idle/IdleStateBase.h"

namespace engine {
class ParticleSystem;
}

namespace fernwick {

class ActorWorldPoints;
class AnimatorModule;
class FollowScript;
class GyphnoFrog;
class HeadIKModule;
class LocomotionAnimatorModule;
class ObjectPooler;
class ParticlesPool;
class PickupHoldModule;
class PickupPooling;
class SittingModule;
class VoicelineModule;

/// A guest under the frog's spell: it drops what it holds, gets up if it sat, turns to the frog with spirals in its
/// eyes and sways, waving at it, for as long as the frog holds it. Let go, it stands dazed a moment, throws up and
/// falls down.
class ActorGyphnoState final : public IdleStateBase {
public:
    static void Describe(Schema<ActorGyphnoState>& schema);

    ActorStates StateID() const override { return ActorStates::Gyphno; }
    bool IsHighPriority() const override { return true; }
    bool UseStepByStep() const override { return true; }

private:
    void Inject(Container& services) override;
    /// It has no idle point of its own: the trance is had where the frog found it, and home is wherever it was.
    void OnInitializeState() override;
    void OnStartState() override;
    Routine StepByStep() override;
    void OnEndState() override;
    bool Entranced() const;
    void SetFollowersActive(bool active) const;
    void PutEyesOn();
    void TakeEyesOff();
    Routine Blowing();
    void StopVomit() const;

    Ref<FollowScript> leftFollowEye;
    Ref<FollowScript> rightFollowEye;
    Ref<SceneObject> leftGyphnoEyePoint;
    Ref<SceneObject> rightGyphnoEyePoint;
    PickupTypes pickupType;  ///< The pooled spiral eyes.
    Ref<SceneObject> vomitFxPoint;

    Ref<GyphnoFrog> gyphnoFrog;
    Ref<LocomotionAnimatorModule> _locomotionAnimator;
    Ref<ActorWorldPoints> _worldPoints;
    Ref<AnimatorModule> _animatorModule;
    Ref<HeadIKModule> _headIKModule;
    Ref<PickupPooling> _pickupPooling;
    Ref<ObjectPooler> _objectPooler;
    Ref<SittingModule> _sittingModule;
    Ref<PickupHoldModule> _pickupHoldModule;
    Ref<VoicelineModule> _voicelineModule;

    Ref<SceneObject> leftGyphnoEye;
    Ref<SceneObject> rightGyphnoEye;
    Ref<ParticlesPool> vomitFxPool;
    Ref<engine::ParticleSystem> vomitFx;
};

}  // namespace fernwick
