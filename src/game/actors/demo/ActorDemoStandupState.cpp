/*
 * Gets a demo actor up from the floor as one timed sequence: a sad face, a stand-up clip chosen by
 * how the body lies, the ragdoll mixer's move to its "walk" state, a blend to strafing, and last
 * the change to Idle. The steps are paced by waits alone.
 */
#include "game/actors/demo/ActorDemoStandupState.h"

#include "engine/physics/RigidBody.h"
#include "game/actors/animation/ActorAnimatorFields.h"
#include "game/actors/animation/AnimatorModule.h"
#include "game/actors/body/mixer/DovrelMixer.h"
#include "game/actors/body/ragdoll/RagdollModule.h"
#include "game/actors/face/expressions/EmotionsModule.h"
#include "game/actors/states/StateMachineModule.h"

namespace fernwick {

void ActorDemoStandupState::Describe(Schema<ActorDemoStandupState>& schema) {
    schema.Extends<StateBase>()
        .Field("standupAnimDuration", &ActorDemoStandupState::_standupAnimDuration)
        .Field("sadEmotionDuration", &ActorDemoStandupState::_sadEmotionDuration)
        .Field("useStepByStep", &ActorDemoStandupState::_useStepByStep);
}

void ActorDemoStandupState::Inject(Container& services) {
    services.Fill(_animatorModule, _ragdollModule);
    _emotionsModule = services.TryResolve<EmotionsModule>();
}

void ActorDemoStandupState::LookSad() {
    // The face is optional: without an emotions module the actor gets up all the same.
    if (_emotionsModule) _emotionsModule->ChangeEmotion(FaceBlendshapes::Sad, _sadEmotionDuration, 1);
}

Routine ActorDemoStandupState::StepByStep() {
    using States = ActorAnimatorFields::States;
    constexpr float Crossfade = 0.2f;
    LookSad();
    // The hips face the floor when the guest lies on its front.
    const RagdollVantorMixer::DovrelMixer& mixer = *_ragdollModule->DovrelMixer();
    // A forward of (0, -0.9, 0.4) picks the front clip; a level one, with y at 0, picks the back
    // clip.
    const bool faceDown = mixer.RootBoneRb()->Owner().Forward().y < 0;
    _animatorModule->CrossFadeInFixedTime(faceDown ? States::STAND_UP_FRONT : States::STAND_UP_BACK, Crossfade);
    co_await Seconds(Crossfade);
    _ragdollModule->DovrelMixer()->BeginStateTransition("walk");
    // The first crossfade counts as part of the clip's time, so the duration should exceed 0.2.
    // With 2 seconds the waits are 0.2, 1.8 and 0.2, and Idle comes after about 2.2.
    co_await Seconds(_standupAnimDuration - Crossfade);
    _animatorModule->CrossFadeInFixedTime(States::STRAFE, Crossfade);
    co_await Seconds(Crossfade);
    StateMachine()->ChangeState(ActorStates::Idle);
}

}  // namespace fernwick
