/*
 * Walks the guest to a free fun point at the tank and plays one to three random mocking gestures
 * there, one after another. StepByStep holds the whole visit and moves on to the next activity by
 * itself, whether or not a point was had. OnEndState frees the point and the gaze again, which
 * covers a visit cut short at any step.
 */
#include "game/aquarium/guests/ActorFunOfSharkState.h"

#include "engine/base/Random.h"
#include "game/actors/animation/ActorAnimatorFields.h"
#include "game/actors/animation/AnimatorModule.h"
#include "game/actors/face/attention/AttentionModule.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/ik/HeadIKModule.h"
#include "game/actors/locomotion/LocomotionAnimatorModule.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/actors/voice/VoicelineModule.h"
#include "game/aquarium/shark/Shark.h"
#include "game/guests/going/GoingStates.h"
#include "game/guests/idle/IdleLook.h"
#include "game/guests/points/ActorWorldPoints.h"

namespace fernwick {

namespace {
using States = ActorAnimatorFields::States;
constexpr float Crossfade = 0.2f;
constexpr float HeadWeight = 0.5f;
}  // namespace

void ActorFunOfSharkState::Inject(Container& services) {
    IdleStateBase::Inject(services);
    services.Fill(_locomotionAnimator, _animatorModule, _worldPoints);
    _headIKModule = services.TryResolve<HeadIKModule>();
    _voicelineModule = services.TryResolve<VoicelineModule>();
    _shark = services.TryResolve<Shark>();
}

void ActorFunOfSharkState::OnInitializeState() { IdleStateBase::OnInitializeState(); }

void ActorFunOfSharkState::OnStartState() {
    IdleStateBase::OnStartState();
    SetLookWeights(_headIKModule.Get(), 0, HeadWeight);
}

Routine ActorFunOfSharkState::StepByStep() {
    co_await NextFrame();
    Actor& actor = *_actor;
    const Ref<SceneObject> found = _worldPoints->GetPointByType(&actor, WorldPointType::SharkFun);
    // A point that was found may still be refused; both cases end in null and send the guest on.
    const Ref<SceneObject> point = found ? _worldPoints->TakePoint(actor, found) : nullptr;
    if (!point) {
        StateMachine()->NextActicityState();
        co_return;
    }
    // Set before the walk, so that the guest already watches the shark on the way.
    if (_attentionModule && _shark) _attentionModule->SetTarget(_shark->GetEyeTarget());
    // Kept from the glass, it does not tease the shark from out of its sight.
    bool arrived = false;
    co_await WalkToPointOrGoOn(*this, _locomotionAnimator, *point, *_worldPoints, actor, arrived, [this] {
        if (_attentionModule) _attentionModule->ClearTargets();
    });
    if (!arrived) co_return;
    _locomotionAnimator->Stop();
    if (_voicelineModule) _voicelineModule->TryPlayVoiceline(VoicelineType::SharkFun);
    // The upper end is left out, so this gives 1, 2 or 3.
    _performances = Random::Range(1, 4);
    for (int i = 0; i < _performances; ++i) {
        const int roll = Random::Range(0, 100);
        // The roll runs from 0 to 99, which gives shares of 33, 33 and 34: 32 shows its bottom, 65
        // laughs and 66 teases with its ears.
        const int move = roll <= 32   ? States::FUN_OF_ASS_SHOWING
                         : roll <= 65 ? States::FUN_OF_LAUGHT
                                      : States::FUN_OF_TEASING_EARS;
        _animatorModule->CrossFadeInFixedTime(move, Crossfade, false, -1);
        // Each gesture is waited out, or the next crossfade would cut into it.
        co_await Seconds(_animatorModule->GetStateDuration(move, Crossfade, -1));
    }
    _worldPoints->ReleasePoint(actor);
    // Back to the walking state first, so that the next activity does not begin in the last
    // gesture.
    _animatorModule->CrossFadeInFixedTime(States::STRAFE, Crossfade, false, -1);
    co_await NextFrame();
    StateMachine()->NextActicityState();
}

// The head's weights are left as they were.
void ActorFunOfSharkState::OnEndState() {
    IdleStateBase::OnEndState();
    _worldPoints->ReleasePoint(*_actor);
    if (_attentionModule) _attentionModule->ClearTargets();
}

}  // namespace fernwick
