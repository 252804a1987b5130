/*
 * Has a dancer pick somebody, turn to them and wave them over once. StepByStep runs the whole act:
 * ChooseWhom returns an eye target, attention and body turn to it, and one random gesture plays
 * with a voiceline before the next activity is asked for. OnEndState lowers the gesture layer,
 * gives back the dancer's world point and clears the attention targets.
 */
#include "game/guests/dancers/ActorBeckonState.h"

#include <array>

#include "engine/base/Random.h"
#include "engine/render/pipeline/Camera.h"
#include "game/actors/animation/ActorAnimatorFields.h"
#include "game/actors/animation/AnimatorModule.h"
#include "game/actors/eyetargets/EyeTarget.h"
#include "game/actors/face/attention/AttentionModule.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/locomotion/LocomotionAnimatorModule.h"
#include "game/actors/references/BodyReferencesModule.h"
#include "game/actors/registry/ActorsContainer.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/actors/voice/VoicelineModule.h"
#include "game/guests/points/ActorWorldPoints.h"

namespace fernwick {
namespace {

using States = ActorAnimatorFields::States;
using Layers = ActorAnimatorFields::Layers;

constexpr float Fade = 0.2f;
constexpr int PlayerFirstDraws = 7;    ///< Out of ten: how often she beckons a player in front of her.
// About 78 degrees to either side: a player 60 degrees off gives 0.5 and counts as in front, one
// straight to the side gives 0 and does not.
constexpr float InFrontCosine = 0.2f;  ///< Of the angle between her facing and the way to the player.
constexpr std::array NotBeckoned{ActorType::StripGirl};

}  // namespace

void ActorBeckonState::Describe(Schema<ActorBeckonState>& schema) {
    schema.Extends<IdleStateBase>().Field("animations", &ActorBeckonState::_animations);
}

void ActorBeckonState::Inject(Container& services) {
    IdleStateBase::Inject(services);
    services.Fill(_locomotionAnimator, _animatorModule, _actorsContainer, _worldPoints);
    _voicelineModule = services.TryResolve<VoicelineModule>();
}

void ActorBeckonState::OnInitializeState() { IdleStateBase::OnInitializeState(); }

void ActorBeckonState::OnStartState() { _animatorModule->CrossFadeInFixedTime(States::STRAFE, Fade); }

// Tries the player first on a draw of 0 to 6, if in front of her. Otherwise it takes the closest
// actor found, provided that it has a head eye target. The player is also the last resort, even
// from behind, and the result is null when there is no camera target either.
Ref<EyeTarget> ActorBeckonState::ChooseWhom() const {
    const SceneObject& body = _animatorModule->Owner();
    if (Random::Range(0, 10) < PlayerFirstDraws && _cameraTarget) {
        const Vec3 toPlayer = Normalized(_cameraTarget->Owner().Position() - body.Position());
        if (Dot(body.Forward(), toPlayer) > InFrontCosine) return _cameraTarget;
    }
    if (const Ref<Actor> nearest = _actorsContainer->FindClosestActorFor(*_actor, NotBeckoned)) {
        if (const Ref<BodyReferencesModule> body = nearest->TryGetModule<BodyReferencesModule>();
            body && body->HeadEyeTarget()) {
            return body->HeadEyeTarget();
        }
    }
    return _cameraTarget;
}

Routine ActorBeckonState::StepByStep() {
    // The player's camera may come in after the dancers.
    if (!_cameraTarget) {
        if (const Ref<Camera> camera = Camera::Main()) _cameraTarget = camera->Owner().GetComponent<EyeTarget>();
    }
    _beckoned = ChooseWhom();
    if (_beckoned) {
        if (_attentionModule) _attentionModule->SetTarget(_beckoned);
        SceneObject& whom = _beckoned->Owner();
        const Vec3 way = whom.Position() - _animatorModule->Owner().Position();
        // The height is dropped from the direction, so she turns on the spot and does not tilt
        // towards somebody higher or lower.
        co_await _locomotionAnimator->TurnToDirection(Normalized(Vec3(way.x, 0, way.z)), false, &whom, 1);
    }
    _locomotionAnimator->Stop();
    // Without gestures she has still turned to the one chosen, but says nothing and moves on at
    // once.
    if (_animations.empty()) {
        StateMachine()->NextActicityState();
        co_return;
    }
    const int wave = engine::NameHash(Random::Pick(_animations));
    // The layer must have weight for an upper-body gesture to show; it is lowered again once the
    // gesture's length has passed.
    _animatorModule->SetLayerWeight(Layers::UPPER_BODY, 1);
    _animatorModule->CrossFadeInFixedTime(wave, Fade, true);
    const float length = _animatorModule->GetStateDuration(wave, Fade);
    if (_voicelineModule) _voicelineModule->TryPlayVoiceline(VoicelineType::StripGirlBeckon);
    co_await Seconds(length);
    _animatorModule->SetLayerWeight(Layers::UPPER_BODY, 0);
    StateMachine()->NextActicityState();
}

// Lowers the layer once more, for a state that ends in the middle of the gesture, before
// StepByStep has done so.
void ActorBeckonState::OnEndState() {
    _animatorModule->SetLayerWeight(Layers::UPPER_BODY, 0);
    // Released here and not in StepByStep, so that the point is also given up when the act is cut
    // short.
    _worldPoints->ReleasePoint(*_actor);
    if (_attentionModule) _attentionModule->ClearTargets();
}

}  // namespace fernwick
