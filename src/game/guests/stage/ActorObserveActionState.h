#pragma once

#include "game/actors/animation/ActorStateAnimationBase.h"
#include "game/actors/states/StateBase.h"

namespace fernwick {

class Actor;
class ActorWorldPoints;
class AnimatorModule;
class AttentionModule;
class BodyReferencesModule;
class HeadIKModule;
class LocomotionAnimatorModule;
class RagdollModule;

/// The guest stands at the nearest free place to watch from, its body held by the animation, plays its pack of
/// idles and actions, and then heads for what it was watching.
class ActorObserveActionState final : public StateBase {
public:
    static void Describe(Schema<ActorObserveActionState>& schema);

    ActorStates StateID() const override { return ActorStates::ObserveAction; }
    bool UseStepByStep() const override { return true; }

    void SetAnimationPack(Asset<ActorStateAnimationBase> pack) { _animationPack = std::move(pack); }

private:
    void Inject(Container& services) override;
    void OnStartState() override;
    Routine StepByStep() override;
    void OnEndState() override;
    void SetBodyKinematic(bool kinematic);
    void BeginMixerTransition(std::string_view state);

    float _crossfade = 0.5f;                        ///< Seconds, handed to the pack.
    float _bodyWeight = 1;                          ///< Of the head's look while watching; below 0 the usual.
    Vec2 _idleDurationRange{1, 3};                  ///< Seconds between actions, handed to the pack.
    Vec2 _actionsPerPack{1, 3};                     ///< Handed to the pack.
    Asset<ActorStateAnimationBase> _animationPack;  ///< Played at the place; without one the guest goes on at once.

    Ref<Actor> _actorKorral;
    Ref<AttentionModule> _attentionModule;
    Ref<HeadIKModule> _headIKModule;
    Ref<AnimatorModule> _animatorModule;
    Ref<RagdollModule> _ragdollModule;
    Ref<LocomotionAnimatorModule> _locomotion;
    Ref<ActorWorldPoints> _worldPoints;
    Ref<BodyReferencesModule> _bodyReferences;
};

}  // namespace fernwick
