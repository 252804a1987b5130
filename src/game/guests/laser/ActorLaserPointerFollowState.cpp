/*
 * Runs a guest's chase after the laser dot, from standing up to throwing up. The pointer's side
 * feeds it through the Update methods: the object to follow, the object to stare at, and a sign of
 * life that restarts the countdown to giving up. OnUpdateState copies the dot's position each
 * frame into a target object of the state's own, and StepByStep walks the guest towards that copy.
 * The state ends either by the countdown running out or by the chase lasting its full time, and
 * OnEndState clears up after both.
 */
#include "game/guests/laser/ActorLaserPointerFollowState.h"

#include "engine/base/Random.h"
#include "engine/particles/ParticleSystem.h"
#include "game/actors/animation/ActorAnimatorFields.h"
#include "game/actors/animation/AnimatorModule.h"
#include "game/actors/eyetargets/EyeTarget.h"
#include "game/actors/face/attention/AttentionModule.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/holding/PickupHoldModule.h"
#include "game/actors/ik/HeadIKModule.h"
#include "game/actors/locomotion/LocomotionAnimatorModule.h"
#include "game/actors/sitting/SittingModule.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/actors/voice/VoicelineModule.h"
#include "game/pooling/effects/ObjectPooler.h"
#include "game/pooling/effects/ParticlesPool.h"

namespace fernwick {
namespace {
constexpr float StepSeconds = 0.3f;        ///< Between its looks at how far the dot is.
constexpr float DotOutOfSightHeight = 50;  ///< Metres: the pointer parks its dot above this.
}  // namespace

void ActorLaserPointerFollowState::Describe(Schema<ActorLaserPointerFollowState>& schema) {
    schema.Extends<StateBase>()
        .Field("offsetToFollowTarget", &ActorLaserPointerFollowState::_offsetToFollowTarget)
        .Field("exitStateDuration", &ActorLaserPointerFollowState::_exitStateDuration)
        .Field("followTimeToVomit", &ActorLaserPointerFollowState::_followTimeToVomit)
        .Field("droolsFxPoint", &ActorLaserPointerFollowState::_droolsFxPoint)
        .Field("vomitFxPoint", &ActorLaserPointerFollowState::_vomitFxPoint);
}

void ActorLaserPointerFollowState::Inject(Container& services) {
    // These three are used without a null check. The modules resolved below are optional, and each
    // use of them is guarded, so a guest lacking one skips just that part of the act.
    services.Fill(_actor, _locomotionModule, _animatorModule);
    _attentionModule = services.TryResolve<AttentionModule>();
    _sittingModule = services.TryResolve<SittingModule>();
    _headIKModule = services.TryResolve<HeadIKModule>();
    _objectPooler = services.TryResolve<ObjectPooler>();
    _pickupHoldModule = services.TryResolve<PickupHoldModule>();
    _voicelineModule = services.TryResolve<VoicelineModule>();
}

void ActorLaserPointerFollowState::OnInitializeState() {
    // The target is made once and kept for later chases. It is a separate object because
    // OnUpdateState turns it as well as moving it, which must not happen to the pointer's own dot.
    if (_target) return;
    _target = &SceneObject::Create("LaserPointerTarget", &Owner());
}

void ActorLaserPointerFollowState::UpdatePointTarget(SceneObject& pointTarget) {
    _pointTarget = pointTarget;
    // The first call may come before OnInitializeState has made the target; the dot is remembered
    // all the same and OnUpdateState catches up.
    if (_target) _target->SetPosition(pointTarget.Position());
}

void ActorLaserPointerFollowState::UpdateAttentionTarget(EyeTarget& followTarget) {
    // Only stored here: OnStartState is what locks the gaze on it, so it has to be given before
    // the state starts to count for that chase.
    _pointAttentionTarget = followTarget;
}

void ActorLaserPointerFollowState::UpdateFollowTargetPosition() {
    // Signs of the dot that come while another state runs are ignored, so no countdown is started
    // outside the chase.
    if (StateMachine()->CurrentStateID() != int(StateID())) return;
    _exitStateCor.Stop();
    // Each call replaces the countdown before it, so it runs out only after an unbroken silence.
    // With the default of 3 seconds the delay falls between 2.25 and 3.75, which keeps several
    // guests from giving up in the same instant.
    _exitStateCor = StartRoutine(
        ExitAfterSilence(StateMachine()->CurrentStateID(), Random::Range(0.75f, 1.25f) * _exitStateDuration));
}

Routine ActorLaserPointerFollowState::ExitAfterSilence(int stateId, float delay) {
    co_await Seconds(delay);
    // The routine lets go of its own handle before it changes the state; otherwise the Stop in
    // OnEndState would be aimed at the very routine that is making the change.
    _exitStateCor = {};
    if (StateMachine()->CurrentStateID() == stateId) StateMachine()->ChangeState(ActorStates::ReturnToFirstState);
}

void ActorLaserPointerFollowState::OnStartState() {
    if (_attentionModule && _pointAttentionTarget) _attentionModule->LockTarget(_pointAttentionTarget);
    if (_pickupHoldModule) _pickupHoldModule->DropEverything();
    // Fetched at the first chase: a body put together without the club's pools never needs them before.
    if (!_droolsFxPool && _objectPooler) {
        _droolsFxPool = _objectPooler->GetPooler<ParticlesPool>(ObjectPoolType::ActorDroolsFx);
        _vomitFxPool = _objectPooler->GetPooler<ParticlesPool>(ObjectPoolType::ActorVomitFx);
    }
    if (_droolsFxPool && _droolsFxPoint) {
        // A fresh drool effect is taken for each chase, since OnEndState drops its reference. Once
        // under the mouth point, its local position and rotation are zeroed so that it sits
        // exactly there.
        _droolsFx = _droolsFxPool->GetParticle();
        _droolsFx->Owner().SetParent(_droolsFxPoint.Get(), Keep::WorldPose);
        _droolsFx->Owner().SetLocalPosition({});
        _droolsFx->Owner().SetLocalRotation(IdentityRotation);
        _droolsFx->Play();
    }
}

float ActorLaserPointerFollowState::DistanceToTarget() const {
    // Height is left out, so a dot on a wall or a table counts by the ground below it: an offset
    // of (3, 2, 4) gives 5 metres.
    const Vec3 offset = _target->Position() - _actor->MoveableTransform().Position();
    return Length(Vec2(offset.x, offset.z));
}

Routine ActorLaserPointerFollowState::StepByStep() {
    // Standing up is waited for, so neither the walk nor the time towards vomiting begins while
    // the guest is still getting off its seat.
    if (_sittingModule) co_await StartRoutine(_sittingModule->AnimateStandUp());
    if (_voicelineModule) _voicelineModule->TryPlayVoiceline(VoicelineType::PanicCrying);
    const auto walk = [this] {
        _locomotionModule->MoveTo(*_target, LocomotionType::Strafing, PathfindingType::Always, false, false, -1, true);
    };
    walk();
    bool moving = true;
    // Time is counted in steps, not read from a clock: with 5 seconds and steps of 0.3, the body
    // runs for elapsed 0 to 4.8, which is 17 waits or about 5.1 seconds. Standing near the dot
    // counts as much as walking.
    for (float elapsed = 0; elapsed < _followTimeToVomit; elapsed += StepSeconds) {
        // The moving flag lets Stop and MoveTo alternate: a new walk is ordered only after a stop,
        // not at every look. While the guest walks, the target object itself moves on with the
        // dot.
        if (DistanceToTarget() <= _offsetToFollowTarget) {
            _locomotionModule->Stop();
            moving = false;
        } else if (!moving) {
            walk();
            moving = true;
        }
        co_await Seconds(StepSeconds);
    }
    // The countdown that is running is cancelled, so it cannot end the state halfway through the
    // vomiting clip.
    _exitStateCor.Stop();
    _exitStateCor = {};
    _locomotionModule->Stop();
    if (_voicelineModule) _voicelineModule->StopVoiceline();

    using States = ActorAnimatorFields::States;
    // From here OnUpdateState leaves the head alone; without the flag it would set the weight back
    // to 0.7 in the next frame and bend the clip's head pose.
    _isVomiting = true;
    if (_headIKModule) _headIKModule->SetHeadWeight(0);
    const float duration = _animatorModule->GetStateDuration(States::PUKE_LOOP, 0.2f, -1);
    _animatorModule->CrossFadeInFixedTime(States::PUKE_LOOP, 0.2f, false, 0);
    StartVomitFx();
    co_await Seconds(duration);
    if (_vomitFx) _vomitFx->Stop();
    _isVomiting = false;
    // Knockout is asked for first because the state machine may refuse it; the guest then goes
    // back to its first state rather than staying in this one.
    StateMachine()->ChangeState(StateMachine()->CanChangeTo(ActorStates::Knockout) ? ActorStates::Knockout
                                                                                   : ActorStates::ReturnToFirstState);
}

void ActorLaserPointerFollowState::StartVomitFx() {
    // Unlike the drool, the vomit effect is taken from the pool once and kept through later
    // chases, where it is only played again.
    if (!_vomitFx && _vomitFxPool && _vomitFxPoint) {
        _vomitFx = _vomitFxPool->GetParticle();
        _vomitFx->Owner().SetParent(_vomitFxPoint.Get(), Keep::WorldPose);
        _vomitFx->Owner().SetPosition(_vomitFxPoint->Position());
        _vomitFx->Owner().SetRotation(_vomitFxPoint->Rotation());
    }
    if (_vomitFx) _vomitFx->Play();
}

void ActorLaserPointerFollowState::OnUpdateState(float) {
    // Until a dot has been handed over there is nothing to follow, and the target stays where it
    // was.
    if (!_pointTarget) return;
    const Vec3 dot = _pointTarget->Position();
    _target->SetPosition(dot);
    const Vec3 along = dot - _actor->MoveableTransform().Position();
    // The target faces away from the guest along the ground. Directly above or below the dot the
    // direction has no length and gives no rotation, so the last one is kept.
    if (Square(along.x) + Square(along.z) > Square(1e-4f)) _target->SetRotation(LookRotation({along.x, 0, along.z}));
    // A dot parked at a height of 50 or more counts as gone: the head is let go, though the chase
    // goes on until the countdown ends it.
    if (!_isVomiting && _headIKModule) _headIKModule->SetHeadWeight(dot.y < DotOutOfSightHeight ? 0.7f : 0);
}

void ActorLaserPointerFollowState::OnEndState() {
    // The state can be left at any step, so everything StepByStep may have begun is ended again
    // here, even where it has already done so itself.
    _isVomiting = false;
    _exitStateCor.Stop();
    _exitStateCor = {};
    if (_voicelineModule) _voicelineModule->StopVoiceline();
    _locomotionModule->Stop();
    if (_attentionModule) {
        _attentionModule->UnlockTarget();
        _attentionModule->SetTarget(nullptr);
    }
    if (_droolsFx) _droolsFx->Stop();
    // The reference is dropped so that the next chase takes another effect instead of holding on
    // to this one.
    _droolsFx = nullptr;
    if (_vomitFx) _vomitFx->Stop();
    if (_headIKModule) _headIKModule->SetHeadWeight(-1);
}

}  // namespace fernwick
