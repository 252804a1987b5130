/*
 * Runs the smoking loop shared by the chair and sofa states, which supply their clips through
 * StateClips. OnUpdateState counts the time down while StepByStep alternates idle and blow clips
 * and checks that time between rounds. Smoke does not come from the loop: the animator's puff
 * event calls OnSmokePuff, which puts a pooled cloud at the mouth. OnStartState and OnEndState
 * pair up, so the event handlers, the seat and the mouthpiece are held only while the state runs.
 */
#include "game/guests/seats/ActorHookahSitStates.h"

#include "engine/base/Random.h"
#include "engine/particles/ParticleSystem.h"
#include "game/actors/animation/ActorAnimatorFields.h"
#include "game/actors/animation/AnimatorEventListener.h"
#include "game/actors/animation/AnimatorModule.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/framework/ActorTempValues.h"
#include "game/actors/holding/PickupHoldModule.h"
#include "game/actors/ik/HeadIKModule.h"
#include "game/actors/references/BodyReferencesModule.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/grab/pool/PickupPoolingItem.h"
#include "game/guests/idle/IdleLook.h"
#include "game/guests/points/ActorWorldPoints.h"
#include "game/pooling/effects/ObjectPooler.h"
#include "game/pooling/effects/ParticlesPool.h"

namespace fernwick {
namespace {

using States = ActorAnimatorFields::States;
constexpr float DefaultHeadWeightDuringState = 0.3f;
constexpr float ActionHeadWeight = 0.1f;
constexpr float Crossfade = 0.2f;

}  // namespace

void ActorHookahSitStateBase::Describe(Schema<ActorHookahSitStateBase>& schema) {
    schema.Extends<IdleStateBase>()
        .Required("hookahPoint", &ActorHookahSitStateBase::_hookahPoint)
        .Required("hookahPoolType", &ActorHookahSitStateBase::_hookahPoolType)
        .Field("animationDurationLimits", &ActorHookahSitStateBase::_animationDurationLimits);
}

void ActorHookahSitStateBase::Inject(Container& services) {
    IdleStateBase::Inject(services);
    services.Fill(_pickupHoldModule, _animatorEventListener, _animatorModule, _worldPoints, _bodyReferences);
    // Head control and the effect pool are optional, unlike the modules filled above. Without the
    // pool the guest smokes as usual but no cloud appears.
    _headIKModule = services.TryResolve<HeadIKModule>();
    _objectPooler = services.TryResolve<ObjectPooler>();
}

void ActorHookahSitStateBase::OnInitializeState() {
    IdleStateBase::OnInitializeState();
    if (_objectPooler) _smokeFxPool = _objectPooler->GetPooler<ParticlesPool>(ObjectPoolType::ActorSmokeFx);
}

bool ActorHookahSitStateBase::CanEnter() const { return _actor && _actor->GetTemp<bool>(ActorTempValues::IsSeated); }

void ActorHookahSitStateBase::OnStartState() {
    _animationDuration = Random::StreamOf(*this).Range(_animationDurationLimits.x, _animationDurationLimits.y);
    SetLookWeights(_headIKModule.Get(), 0, DefaultHeadWeightDuringState);
    _actor->SetTemp(ActorTempValues::IsSeated, true);
    // Each Add needs its Remove in OnEndState. Otherwise the listener would go on calling a state
    // that has ended.
    _animatorEventListener->OnSmoke.Add(this, &ActorHookahSitStateBase::OnSmoke);
    _animatorEventListener->OnSmokePuff.Add(this, &ActorHookahSitStateBase::OnSmokePuff);
    // Held still in the hand, where the hand's own claim keeps its body from falling.
    _pickupHoldModule->HoldPickupStill(_hookahPoolType, *_hookahPoint);
    // Takes back the seat that the sit-down state released when it ended.
    _worldPoints->ReserveLastPoint(*_actor);
}

void ActorHookahSitStateBase::OnUpdateState(float deltaTime) {
    _animationDuration = std::max(0.f, _animationDuration - deltaTime);
}

Routine ActorHookahSitStateBase::StepByStep() {
    // The clip pair is asked for once, as it stays the same for the whole run.
    const Clips clips = StateClips();
    while (true) {
        // Checked only at the head of a round, so a draw that has begun is finished. A time of 0
        // at the start leaves without playing a clip.
        if (_animationDuration <= 0) {
            StateMachine()->NextActicityState();
            co_return;
        }
        co_await NextFrame();
        // The idle clip is held for a random multiple of its length, 1 to 6 s for a clip of 2 s,
        // so that guests do not smoke in step.
        const float idleFactor = Random::StreamOf(*this).Range(0.5f, 3.f);
        _animatorModule->CrossFadeInFixedTime(clips.idle, Crossfade);
        co_await Seconds(idleFactor * _animatorModule->GetStateDuration(clips.idle, Crossfade));
        SetLookWeights(_headIKModule.Get(), -1, ActionHeadWeight);
        _animatorModule->CrossFadeInFixedTime(clips.blow, Crossfade);
        co_await Seconds(_animatorModule->GetStateDuration(clips.blow, Crossfade));
        SetLookWeights(_headIKModule.Get(), -1, DefaultHeadWeightDuringState);
    }
}

// Both the pool and the mouth are checked before a particle is fetched, so none is drawn from the
// pool without a place to show it.
void ActorHookahSitStateBase::OnSmokePuff() {
    if (!_smokeFxPool) return;
    const Ref<SceneObject> mouth = _bodyReferences->MouthPoint();
    if (!mouth) return;
    ParticleSystem& cloud = _smokeFxPool->GetParticle();
    cloud.Play();
    cloud.Owner().SetParent(mouth.Get());
    // Set after the parent, so that the pose is taken relative to the mouth and the cloud follows
    // the head.
    cloud.Owner().SetLocalPose({});
}

// Undoes OnStartState. The actor's last point survives the release, so a following state can still
// ask for the same seat.
void ActorHookahSitStateBase::OnEndState() {
    SetLookWeights(_headIKModule.Get(), -1, -1);
    _worldPoints->ReleasePoint(*_actor);
    _animatorEventListener->OnSmoke.Remove(this, &ActorHookahSitStateBase::OnSmoke);
    _animatorEventListener->OnSmokePuff.Remove(this, &ActorHookahSitStateBase::OnSmokePuff);
    _pickupHoldModule->HidePickup(*_hookahPoint);
}

ActorHookahSitStateBase::Clips ActorHookahSitIdleState::StateClips() const {
    return {States::SIT_CALIAN_IDLE, States::SIT_CALIAN_BLOW};
}

// The base has to run first, since it also looks up the smoke pool.
void ActorHookahSitIdleState::OnInitializeState() {
    ActorHookahSitStateBase::OnInitializeState();
    MoveTargetPointToBody();
}

// The sofa state differs in its clips and keeps the base's OnInitializeState, so its target point
// is not moved to the body.
ActorHookahSitStateBase::Clips ActorHookahSofaIdleState::StateClips() const {
    return {States::TABLE_SIT_CALIAN_IDLE, States::TABLE_SIT_CALIAN_BLOW};
}

}  // namespace fernwick
