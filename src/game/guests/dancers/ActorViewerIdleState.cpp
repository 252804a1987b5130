/*
 * Keeps a guest watching a dancer and tossing money until its time is up. OnStartState finds the
 * viewing spot through the actor's LastStayPoint, subscribes to the dance and clip events and puts
 * the money in the hand; OnEndState undoes each of these. StepByStep alternates idling and
 * tossing, and the animator's events call back to play the money effect for the toss in throwType.
 * OnUpdateState counts the stay down beside it.
 */
#include "game/guests/dancers/ActorViewerIdleState.h"

#include "engine/base/Random.h"
#include "game/actors/animation/ActorAnimatorFields.h"
#include "game/actors/animation/AnimatorEventListener.h"
#include "game/actors/animation/AnimatorModule.h"
#include "game/actors/face/attention/AttentionModule.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/holding/PickupHoldModule.h"
#include "game/actors/ik/HeadIKModule.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/actors/voice/VoicelineModule.h"
#include "game/guests/dancers/StripGirlViewPoint.h"
#include "game/guests/dancers/ViewerMoneyFx.h"
#include "game/guests/idle/IdleLook.h"
#include "game/guests/points/ActorWorldPoints.h"

namespace fernwick {
namespace {

using States = ActorAnimatorFields::States;
constexpr float Fade = 0.2f;
constexpr Vec2 ThrowPause{1, 5};  ///< Seconds between two tosses.

int ThrowClip(int throwType) {
    switch (throwType) {
        case 0: return States::VIEWER_TAKE_MONEY1;
        case 1: return States::VIEWER_THROW_MONEY2;
        default: return States::VIEWER_THROW_MONEY3;
    }
}

}  // namespace

void ActorViewerIdleState::Describe(Schema<ActorViewerIdleState>& schema) {
    using Self = ActorViewerIdleState;
    schema.Extends<IdleStateBase>()
        .Required("moneyPackSpot", &Self::_moneyPackSpot)
        .Field("holdType", &Self::_holdType);
}

void ActorViewerIdleState::Inject(Container& services) {
    IdleStateBase::Inject(services);
    services.Fill(_worldPoints, _animatorModule, _pickupHoldModule);
    _headIKModule = services.TryResolve<HeadIKModule>();
    _voicelineModule = services.TryResolve<VoicelineModule>();
    // May be missing: the toss clips still play then, but no event comes to start or end the money
    // effect.
    _animatorEventListener = services.TryResolve<AnimatorEventListener>();
}

void ActorViewerIdleState::OnStartState() {
    SetLookWeights(_headIKModule.Get(), 0, 0.5f);
    _throws = 0;
    const Ref<SceneObject> stay = _actor->GetTemp<Ref<SceneObject>>(ActorTempValues::LastStayPoint);
    // Null when no stay point was stored or when it has no such component. DancerDances then
    // answers true, so the guest never waits.
    _stripGirlViewPoint = stay ? stay->GetComponent<StripGirlViewPoint>() : nullptr;
    if (_stripGirlViewPoint) {
        _stripGirlViewPoint->OnStripDanceStopped.Add(this, &ActorViewerIdleState::OnStripDanceStopped);
        if (const Ref<EyeTarget> dancer = _stripGirlViewPoint->StripGirlEyeTarget(); dancer && _attentionModule) {
            _attentionModule->LockTarget(dancer);
        }
    }
    idleDuration = Random::Range(idleDurationLimits);
    if (_animatorEventListener) {
        _animatorEventListener->OnThrowMoneyStart.Add(this, &ActorViewerIdleState::OnThrowMoneyStart);
        _animatorEventListener->OnThrowMoneyEnd.Add(this, &ActorViewerIdleState::OnThrowMoneyEnd);
    }
    _moneyPack = HeldMoneyPack(_pickupHoldModule->HoldPickupStill(_holdType, *_moneyPackSpot));
    _worldPoints->ReserveLastPoint(*_actor);
}

// Without a spot to watch from, it cheers at nothing in particular.
bool ActorViewerIdleState::DancerDances() const { return !_stripGirlViewPoint || _stripGirlViewPoint->IsGirlDancing(); }

void ActorViewerIdleState::OnUpdateState(float deltaTime) {
    idleDuration -= deltaTime;
    // Ends the stay even in the middle of a pause or a toss, since the loop in StepByStep looks at
    // the time only between passes.
    if (idleDuration <= 0) StateMachine()->NextActicityState();
}

Routine ActorViewerIdleState::StepByStep() {
    while (idleDuration > 0) {
        if (!DancerDances()) {
            // Faded in once before the wait, not on each frame of it, which would keep restarting
            // the blend.
            _animatorModule->CrossFadeInFixedTime(States::STRAFE, Fade, true);
            while (!DancerDances()) co_await NextFrame();
        }
        co_await NextFrame();
        _animatorModule->CrossFadeInFixedTime(States::VIEWER_IDLE, Fade, true);
        co_await Seconds(Random::Range(ThrowPause));

        const int draw = Random::Range(0, 100);
        // A draw of 29 gives 0, 30 and 59 give 1, and 60 gives 2, so the shares are about 30, 30
        // and 40 in a hundred. Set before the clip starts, because the clip's events read it.
        throwType = draw < 30 ? 0 : draw < 60 ? 1 : 2;
        if (_voicelineModule) _voicelineModule->TryPlayVoiceline(VoicelineType::MoneyThrowing);
        const int clip = ThrowClip(throwType);
        _animatorModule->CrossFadeInFixedTime(clip, Fade, true);
        ++_throws;
        // The toss is cut short when she stops; with no spot to watch from, at once.
        for (float left = _animatorModule->GetStateDuration(clip, Fade);
             left > 0 && _stripGirlViewPoint && _stripGirlViewPoint->IsGirlDancing(); left -= Time::DeltaTime()) {
            co_await NextFrame();
        }
    }
    StateMachine()->NextActicityState();
}

// Comes straight from the dancer's event, so the guest drops its pose at once, without waiting for
// StepByStep to notice.
void ActorViewerIdleState::OnStripDanceStopped() { _animatorModule->CrossFadeInFixedTime(States::STRAFE, Fade); }

void ActorViewerIdleState::OnThrowMoneyStart() { PlayViewerMoneyFx(_moneyPack, throwType, true); }
void ActorViewerIdleState::OnThrowMoneyEnd() { PlayViewerMoneyFx(_moneyPack, throwType, false); }

void ActorViewerIdleState::OnEndState() {
    // Each Remove must match an Add in OnStartState, or the events would go on calling a state
    // that has been left, and twice after the next visit.
    if (_animatorEventListener) {
        _animatorEventListener->OnThrowMoneyStart.Remove(this, &ActorViewerIdleState::OnThrowMoneyStart);
        _animatorEventListener->OnThrowMoneyEnd.Remove(this, &ActorViewerIdleState::OnThrowMoneyEnd);
    }
    _moneyPack = nullptr;
    if (_stripGirlViewPoint) {
        _stripGirlViewPoint->OnStripDanceStopped.Remove(this, &ActorViewerIdleState::OnStripDanceStopped);
        // Dropped only after the unsubscribing, which needs it. ViewPoint gives null from here
        // until the next stay finds a spot.
        _stripGirlViewPoint = nullptr;
    }
    if (_attentionModule) _attentionModule->UnlockTarget();
    _pickupHoldModule->HidePickup(*_moneyPackSpot);
    _worldPoints->ReleasePoint(*_actor);
}

}  // namespace fernwick
