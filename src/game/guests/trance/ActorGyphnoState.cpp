/*
 * Takes a guest through a trance and out of it. OnStartState does what needs no waiting: hands
 * emptied, legs stopped, head and gaze set. StepByStep then does the timed part, from standing up
 * and turning through the waves to the daze, Blowing and the change of state. The Gyphno temp
 * value on the actor decides how long the waving lasts, and it is only read here. OnEndState
 * undoes the setup without counting on the routine having reached its last step, which is why it
 * repeats some of that step's resets.
 */
#include "game/guests/trance/ActorGyphnoState.h"

#include "engine/base/Random.h"
#include "engine/particles/ParticleSystem.h"
#include "game/actors/animation/ActorAnimatorFields.h"
#include "game/actors/animation/AnimatorModule.h"
#include "game/actors/face/attention/AttentionModule.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/holding/PickupHoldModule.h"
#include "game/actors/ik/HeadIKModule.h"
#include "game/actors/locomotion/LocomotionAnimatorModule.h"
#include "game/actors/sitting/SittingModule.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/actors/voice/VoicelineModule.h"
#include "game/core/follow/FollowScript.h"
#include "game/grab/pool/PickupPooling.h"
#include "game/guests/eyes/EyeProps.h"
#include "game/guests/points/ActorWorldPoints.h"
#include "game/pooling/effects/ObjectPooler.h"
#include "game/pooling/effects/ParticlesPool.h"
#include "game/weapons/frog/GyphnoFrog.h"

namespace fernwick {
namespace {
using States = ActorAnimatorFields::States;
using Layers = ActorAnimatorFields::Layers;
// Seconds of every cross-fade here. GetStateDuration is given the same value, so the wait and the
// blend it belongs to must change together.
constexpr float Fade = 0.2f;
}  // namespace

void ActorGyphnoState::Describe(Schema<ActorGyphnoState>& schema) {
    using Self = ActorGyphnoState;
    schema.Extends<IdleStateBase>()
        .Field("leftFollowEye", &Self::leftFollowEye)
        .Field("rightFollowEye", &Self::rightFollowEye)
        .Field("leftGyphnoEyePoint", &Self::leftGyphnoEyePoint)
        .Field("rightGyphnoEyePoint", &Self::rightGyphnoEyePoint)
        .Field("pickupType", &Self::pickupType)
        .Field("vomitFxPoint", &Self::vomitFxPoint);
}

// The locomotion animator and the animator module are used without a test everywhere below, so a
// body needs both. What comes from TryResolve may be absent, and the step that wants it is then
// left out.
void ActorGyphnoState::Inject(Container& services) {
    IdleStateBase::Inject(services);
    services.Fill(_locomotionAnimator, _animatorModule);
    gyphnoFrog = services.TryResolve<GyphnoFrog>();
    _worldPoints = services.TryResolve<ActorWorldPoints>();
    _headIKModule = services.TryResolve<HeadIKModule>();
    _pickupPooling = services.TryResolve<PickupPooling>();
    _objectPooler = services.TryResolve<ObjectPooler>();
    _sittingModule = services.TryResolve<SittingModule>();
    _pickupHoldModule = services.TryResolve<PickupHoldModule>();
    _voicelineModule = services.TryResolve<VoicelineModule>();
}

void ActorGyphnoState::OnInitializeState() {}

// Read afresh on each call and never cached, so the wave loop notices when the value is cleared
// elsewhere.
bool ActorGyphnoState::Entranced() const { return _actor->GetTemp(ActorTempValues::Gyphno); }

void ActorGyphnoState::OnStartState() {
    if (_pickupHoldModule) _pickupHoldModule->DropEverything();
    SetFollowersActive(true);
    _locomotionAnimator->Stop();
    if (_headIKModule) {
        _headIKModule->SetBodyWeight(0.2f);
        _headIKModule->SetHeadWeight(0.5f);
    }
    // Its gaze stays on the frog's eyes for as long as the trance lasts.
    if (_attentionModule && gyphnoFrog) {
        _attentionModule->SetTarget(gyphnoFrog->EyeTarget());
        _attentionModule->UpdateAttentionParams(1000);
    }
}

// Each step is awaited before the next begins, so the guest is on its feet before it turns, and
// has turned before it speaks and gets its eyes.
Routine ActorGyphnoState::StepByStep() {
    if (_sittingModule) co_await StartRoutine(_sittingModule->AnimateStandUp());
    if (gyphnoFrog) {
        const Vec3 toFrog = gyphnoFrog->Owner().Position() - _animatorModule->Owner().Position();
        // A frog almost on the same spot gives no direction, and normalizing so short an offset
        // would divide by nearly zero. An offset of (3, 0, 4) becomes (0.6, 0, 0.8), while one of
        // 0.000001 becomes the zero vector.
        const Vec3 direction = LengthSquared(toFrog) > Square(1e-5f) ? Normalized(toFrog) : Vector::Zero;
        co_await _locomotionAnimator->TurnToDirection(direction, false, &_animatorModule->Owner(), 0.1f);
    }
    _locomotionAnimator->Stop();
    if (_voicelineModule) _voicelineModule->TryPlayVoiceline(VoicelineType::Gyphno);
    PutEyesOn();
    // The trance is tested only between waves. If it is lifted 0.5 seconds into a 2 second wave,
    // the remaining 1.5 seconds still play. If it was lifted during the stand-up or the turn, no
    // wave plays and the daze follows at once.
    while (Entranced()) {
        _animatorModule->SetLayerWeight(Layers::UPPER_BODY, 1);
        _animatorModule->CrossFadeInFixedTime(States::GREETING, Fade, true, Layers::UPPER_BODY);
        const float length = _animatorModule->GetStateDuration(States::GREETING, Fade, Layers::UPPER_BODY);
        // A clip the body does not have would loop here for good; a frame is the least a sway lasts.
        co_await Seconds(Max(length, Time::FixedStep));
    }
    if (_headIKModule) {
        _headIKModule->SetBodyWeight(0);
        _headIKModule->SetHeadWeight(0);
    }
    if (_attentionModule) _attentionModule->ClearTargets();
    // The waves ran on the upper body layer at full weight. It goes to zero before Blowing, which
    // plays on the base layer and would otherwise stay covered by the wave above the waist.
    _animatorModule->SetLayerWeight(Layers::UPPER_BODY, 0);
    co_await Seconds(Random::Range(0.3f, 1.3f));
    co_await StartRoutine(Blowing());
    // Knockout is taken only if the state machine allows it at this moment. The other branch makes
    // sure that the routine still asks for a way out of the trance.
    StateMachine()->ChangeState(StateMachine()->CanChangeTo(ActorStates::Knockout) ? ActorStates::Knockout
                                                                                   : ActorStates::ReturnToFirstState);
}

// Plays one pass of the puke clip with its particles and returns when the clip's length is over.
// Without a pool or a point for the effect the clip still plays and the timing stays the same.
Routine ActorGyphnoState::Blowing() {
    // Fetched at the first trance: a body put together without the club's pools never needs it before.
    if (!vomitFxPool && _objectPooler)
        vomitFxPool = _objectPooler->GetPooler<ParticlesPool>(ObjectPoolType::ActorVomitFx);
    const float length = _animatorModule->GetStateDuration(States::PUKE_LOOP, Fade, -1);
    _animatorModule->CrossFadeInFixedTime(States::PUKE_LOOP, Fade, true, Layers::BASE_LAYER);
    // The particle system is kept in vomitFx after the first trance, so later ones play the same
    // one again and take no other from the pool.
    if (!vomitFx && vomitFxPool && vomitFxPoint) {
        vomitFx = vomitFxPool->GetParticle();
        vomitFx->Owner().SetParent(vomitFxPoint.Get(), Keep::WorldPose);
        // Parenting with the world pose kept does not move the effect, so the point's position and
        // rotation are copied over afterwards. From then on it follows the point as its child.
        vomitFx->Owner().SetPosition(vomitFxPoint->Position());
        vomitFx->Owner().SetRotation(vomitFxPoint->Rotation());
    }
    if (vomitFx) vomitFx->Play();
    co_await Seconds(length);
    StopVomit();
}

// Called at the end of Blowing and again from OnEndState, so a state that ends in the middle of
// the clip does not leave the effect running. A trance that never got as far as Blowing has no
// effect yet, hence the test.
void ActorGyphnoState::StopVomit() const {
    if (vomitFx) vomitFx->Stop();
}

void ActorGyphnoState::OnEndState() {
    StopVomit();
    SetFollowersActive(false);
    TakeEyesOff();
    if (_worldPoints) _worldPoints->ReleasePoint(*_actor);
    if (_attentionModule) {
        if (gyphnoFrog) _attentionModule->SetTarget(gyphnoFrog->EyeTarget());
        _attentionModule->UpdateAttentionParams(1);
        _attentionModule->ClearTargets();
    }
    // Needed although StepByStep does the same: a state ended during the waves would leave the
    // layer at full weight over whatever animation comes next.
    _animatorModule->SetLayerWeight(Layers::UPPER_BODY, 0);
    if (_headIKModule) {
        _headIKModule->SetBodyWeight(-1);
        _headIKModule->SetHeadWeight(-1);
    }
    if (_voicelineModule) {
        _voicelineModule->StopActiveSound();
        _voicelineModule->StopManagedVoiceline();
    }
}

void ActorGyphnoState::SetFollowersActive(bool active) const {
    EyeProps::SetFollowersActive(leftFollowEye, rightFollowEye, active);
}

// Both eyes use the one pickup type, each at its own point. The results are kept because
// TakeEyesOff needs them to take off the same two objects.
void ActorGyphnoState::PutEyesOn() {
    leftGyphnoEye = EyeProps::PutOn(_pickupPooling.Get(), pickupType, leftGyphnoEyePoint);
    rightGyphnoEye = EyeProps::PutOn(_pickupPooling.Get(), pickupType, rightGyphnoEyePoint);
}

void ActorGyphnoState::TakeEyesOff() {
    EyeProps::TakeOff(leftGyphnoEye, leftGyphnoEyePoint);
    EyeProps::TakeOff(rightGyphnoEye, rightGyphnoEyePoint);
}

}  // namespace fernwick
