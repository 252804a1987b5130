#pragma once

#include "game/actors/states/StateBase.h"

namespace fernwick {

class AnimatorModule;
class AttentionModule;
class EmotionsModule;
class LocomotionAnimatorModule;
class PickupHoldModule;
class SittingModule;
class VoicelineModule;

/// A coward that has had enough sits down on the floor and cries for a while, then gets up and goes back.
class ActorSitCryState final : public StateBase {
public:
    static void Describe(Schema<ActorSitCryState>& schema);

    ActorStates StateID() const override { return ActorStates::ActorSitCry; }
    bool IsHighPriority() const override { return true; }
    bool UseStepByStep() const override { return true; }

private:
    void Inject(Container& services) override;
    void OnStartState() override;
    Routine StepByStep() override;
    void OnEndState() override;

    float _duration = 10;  ///< Seconds of crying, give or take a fifth.
    float _crossfadeDuration = 0.2f;
    bool _stepBackOnStart = false;  ///< It backs away first, from what hurt it or else straight back.
    float _stepBackDistance = 0.5f;
    Ref<SceneObject> _avoidPointTransform;

    Ref<SittingModule> _sittingModule;
    Ref<LocomotionAnimatorModule> _locomotion;
    Ref<PickupHoldModule> _pickupHoldModule;
    Ref<AnimatorModule> _animatorModule;
    Ref<EmotionsModule> _emotionsModule;
    Ref<AttentionModule> _attentionModule;
    Ref<VoicelineModule> _voicelineModule;
    Ref<SceneObject> _stepBackPoint;
};

}  // namespace fernwick
