/*
 * Runs three cigarette activities: smoking on the spot, smoking at a place walked to, and lighting
 * up just to set a bin on fire. The smoking ones light up, repeat PuffCycle while time is left,
 * then take a fire point, walk there and drop the butt while a hand clip plays. Animator events
 * work beside that routine and reach the cigarette through _cigarette, which may be null. A
 * routine can stop at any wait, so the clean-up sits in OnEndState, which releases the place and
 * hides what the hand still holds.
 */
#include "game/guests/smoking/ActorSmokeStates.h"

#include "engine/base/Random.h"
#include "engine/particles/ParticleSystem.h"
#include "game/actors/animation/ActorAnimatorFields.h"
#include "game/actors/animation/AnimatorEventListener.h"
#include "game/actors/animation/AnimatorModule.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/framework/ActorTempValues.h"
#include "game/actors/holding/PickupHoldModule.h"
#include "game/actors/ik/HeadIKModule.h"
#include "game/actors/locomotion/LocomotionAnimatorModule.h"
#include "game/actors/references/BodyReferencesModule.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/grab/pickups/Pickup.h"
#include "game/grab/pool/PickupPoolingItem.h"
#include "game/grab/sockets/Socketable.h"
#include "game/guests/going/GoingStates.h"
#include "game/guests/idle/IdleLook.h"
#include "game/guests/points/ActorWorldPoints.h"
#include "game/messes/fires/TrashFire.h"
#include "game/pooling/effects/ObjectPooler.h"
#include "game/pooling/effects/ParticlesPool.h"
#include "game/progress/tutorial/ITutorialState.h"
#include "game/props/smoking/Cigarette.h"

namespace fernwick {
namespace {

using States = ActorAnimatorFields::States;
using Parameters = ActorAnimatorFields::Parameters;
constexpr float Crossfade = 0.2f;
constexpr float DropPause = 0.3f;  // Seconds before the butt falls, and again before the bin catches.

// Opens or closes the cigarette to sockets with the first flag, and to being drawn in and grabbed
// with the second. A component that the cigarette lacks is skipped.
void SetReachable(Cigarette& cigarette, bool attachable, bool takeable) {
    if (const Ref<Socketable> socketable = cigarette.GetComponent<Socketable>())
        socketable->SetIsAttachable(attachable);
    if (const Ref<Pickup> pickup = cigarette.GetComponent<Pickup>()) {
        pickup->SetIsAttractable(takeable);
        pickup->SetIsGrabbable(takeable);
    }
}

}  // namespace

// What the three share

void ActorCigaretteStateBase::Describe(Schema<ActorCigaretteStateBase>& schema) {
    schema.Extends<IdleStateBase>()
        .Required("cigarettesPoolType", &ActorCigaretteStateBase::_cigarettesPoolType)
        .Required("cigarettePoint", &ActorCigaretteStateBase::_cigarettePoint);
}

void ActorCigaretteStateBase::Inject(Container& services) {
    IdleStateBase::Inject(services);
    services.Fill(_pickupHoldModule, _locomotionAnimator, _worldPoints, _animatorModule);
    // From here on the services are optional. Without the event listener there are no puff events,
    // without the pooler or the body references no smoke clouds, and without the tutorial state
    // the guest counts as outside the tutorial.
    _headIKModule = services.TryResolve<HeadIKModule>();
    _animatorEventListener = services.TryResolve<AnimatorEventListener>();
    _objectPooler = services.TryResolve<ObjectPooler>();
    _bodyReferencesModule = services.TryResolve<BodyReferencesModule>();
    _tutorial = services.TryResolve<ITutorialState>();
}

void ActorCigaretteStateBase::OnInitializeState() {
    IdleStateBase::OnInitializeState();
    if (_objectPooler) _smokeFxPool = _objectPooler->GetPooler<ParticlesPool>(ObjectPoolType::ActorSmokeFx);
}

bool ActorCigaretteStateBase::IsTutorial() const { return _tutorial && _tutorial->IsTutorial(); }

// Gives null when the hold module hands nothing out; the callers then go on with their clips
// without a cigarette. An item that has no Cigarette component is still returned, only unlit.
Ref<PickupPoolingItem> ActorCigaretteStateBase::LightCigarette() {
    // Held still in the hand, where the hand's own claim keeps its body from falling.
    const Ref<PickupPoolingItem> item = _pickupHoldModule->HoldPickupStill(_cigarettesPoolType, *_cigarettePoint);
    if (!item) return nullptr;
    if (const Ref<Cigarette> cigarette = item->GetComponent<Cigarette>()) {
        // A pooled cigarette may have been smoked before, so it is reset first and lit second.
        cigarette->ResetState();
        cigarette->FireUp();
        SetReachable(*cigarette, false, false);
    }
    return item;
}

// Gives up the guest's present place before looking for a bin, so it does not hold on to both. The
// old place is gone even when the result is null.
Ref<SceneObject> ActorCigaretteStateBase::TakeFirePoint() {
    _worldPoints->ReleasePoint(*_actor);
    return _worldPoints->TakePoint(*_actor, _worldPoints->GetPointByType(_actor.Get(), WorldPointType::TrashFire));
}

// The smoking states start this beside the hand clip and keep its handle, so OnEndState can stop
// it during either pause. With a DropPause of 0.3 the butt falls after 0.3 seconds and the bin
// catches after about 0.6; stopped between the two, the bin stays unlit.
Routine ActorCigaretteStateBase::DropAndIgnite(Ref<SceneObject> firePoint) {
    co_await Seconds(DropPause);
    _pickupHoldModule->DropPickup(*_cigarettePoint);
    co_await Seconds(DropPause);
    if (!firePoint) co_return;
    if (const Ref<TrashFirePoint> bin = firePoint->GetComponent<TrashFirePoint>()) bin->ActivateFire();
}

// The outcome comes back through arrived, so the caller has to keep both the flag and the point
// alive until the walk is over. When it is false the callers return at once and do not ask for the
// next activity, as going on is left to WalkToPointOrGoOn.
Routine ActorCigaretteStateBase::Walk(SceneObject& point, bool& arrived) {
    co_await WalkToPointOrGoOn(*this, _locomotionAnimator, point, *_worldPoints, *_actor, arrived);
}

Routine ActorCigaretteStateBase::PlayAndWait(int state) {
    _animatorModule->CrossFadeInFixedTime(state, Crossfade);
    co_await Seconds(_animatorModule->GetStateDuration(state, Crossfade));
}

// Needs UnsubscribeSmoking on leaving: otherwise smoke events would still reach this state during
// later activities, and a second entry would add the handlers again.
void ActorCigaretteStateBase::SubscribeSmoking() {
    if (!_animatorEventListener) return;
    _animatorEventListener->OnSmoke.Add(this, &ActorCigaretteStateBase::OnSmoke);
    _animatorEventListener->OnSmokePuff.Add(this, &ActorCigaretteStateBase::OnSmokePuff);
}

void ActorCigaretteStateBase::UnsubscribeSmoking() {
    if (!_animatorEventListener) return;
    _animatorEventListener->OnSmoke.Remove(this, &ActorCigaretteStateBase::OnSmoke);
    _animatorEventListener->OnSmokePuff.Remove(this, &ActorCigaretteStateBase::OnSmokePuff);
}

void ActorCigaretteStateBase::OnSmoke(int value) {
    // A value of 1 starts a puff and any other ends it. The smoking-room state subscribes before
    // it has lit up, so a null cigarette is normal here.
    if (_cigarette) _cigarette->SetIsPuffing(value == 1);
}

void ActorCigaretteStateBase::OnSmokePuff() {
    if (!_smokeFxPool || !_bodyReferencesModule) return;
    const Ref<SceneObject> mouth = _bodyReferencesModule->MouthPoint();
    if (!mouth) return;
    ParticleSystem& cloud = _smokeFxPool->GetParticle();
    cloud.Play();
    cloud.Owner().SetParent(mouth.Get());
    // The pose is relative to the parent, so it is set after the cloud hangs on the mouth; from
    // there the cloud moves with the head.
    cloud.Owner().SetLocalPose({});
}

// One round of smoking: the puff clip for a random number of lengths, then the ash flick. With 2
// puffs and a clip of 3 seconds the first wait is 6 seconds. The callers check their time only
// between rounds, so smoking can overrun the set duration by the rest of a round.
Routine ActorCigaretteStateBase::PuffCycle() {
    const int puffs = Random::StreamOf(*this).Range(1, 3);
    SetLookWeights(_headIKModule.Get(), -1, ActionHeadWeight);
    _animatorModule->CrossFadeInFixedTime(States::SMOKE_PUFF, Crossfade);
    // A fresh random offset each round varies the clip, so guests smoking side by side need not
    // move in step.
    _animatorModule->SetValue(Parameters::CYCLE_OFFSET, Random::StreamOf(*this).Value());
    co_await Seconds(_animatorModule->GetStateDuration(States::SMOKE_PUFF, Crossfade, 0) * static_cast<float>(puffs));
    SetLookWeights(_headIKModule.Get(), -1, DefaultHeadWeightDuringState);
    co_await PlayAndWait(States::SMOKE_ASHES);
}

// Smoking where it stands

void ActorSmokeIdleState::Describe(Schema<ActorSmokeIdleState>& schema) {
    schema.Extends<ActorCigaretteStateBase>()
        .Field("smokeDuration", &ActorSmokeIdleState::_smokeDuration)
        .Field("dropToToiletCan", &ActorSmokeIdleState::_dropToToiletCan)
        .Field("holdSmoking", &ActorSmokeIdleState::HoldSmoking);
}

void ActorSmokeIdleState::OnStartState() {
    SetLookWeights(_headIKModule.Get(), 0, DefaultHeadWeightDuringState);
    _worldPoints->ReserveLastPoint(*_actor);
    _currentSmokeDuration = _smokeDuration;
    _cigaPoolingPickup = LightCigarette();
    _cigarette = _cigaPoolingPickup ? _cigaPoolingPickup->GetComponent<Cigarette>() : nullptr;
    // Added once the cigarette is in the hand, so that OnDropPickup has an item to compare with.
    _pickupHoldModule->OnDropPickup.Add(this, &ActorSmokeIdleState::OnDropPickup);
    SubscribeSmoking();
}

Routine ActorSmokeIdleState::StepByStep() {
    // HoldSmoking keeps the guest smoking whatever the duration says. Clearing it lets the round
    // in progress finish first, and with no hold and a duration of 0 there is no round at all.
    while (HoldSmoking || _currentSmokeDuration > 0) {
        co_await NextFrame();
        co_await PuffCycle();
    }
    // On these early ways out the butt is not dropped; it stays in the hand until OnEndState hides
    // it.
    if (!_dropToToiletCan || IsTutorial()) {
        StateMachine()->NextActicityState();
        co_return;
    }
    const Ref<SceneObject> firePoint = TakeFirePoint();
    if (!firePoint) {
        StateMachine()->NextActicityState();
        co_return;
    }
    // Kept from the bin, the guest puts the butt out where it stands and goes on.
    bool arrived = false;
    co_await Walk(*firePoint, arrived);
    if (!arrived) co_return;
    // Started beside the clip instead of awaited, so the butt falls while the hands move. The clip
    // has to outlast both pauses, about 0.6 seconds, for the bin to catch, since OnEndState stops
    // the routine.
    _dropCigCor = StartRoutine(DropAndIgnite(firePoint));
    co_await PlayAndWait(States::HANDS_WAHING);
    StateMachine()->NextActicityState();
}

void ActorSmokeIdleState::OnDropPickup(PickupPoolingItem& item) {
    // Compared by address, so puffing and the smoke sound are ended only for the cigarette that
    // this state took out.
    if (&item == _cigaPoolingPickup.Get() && _cigarette) {
        _cigarette->SetIsPuffing(false);
        _cigarette->TryStopSmokeSound();
    }
    // Knocked out of the hand or dropped at the bin, it is no longer this state's.
    _cigarette = nullptr;
}

void ActorSmokeIdleState::OnEndState() {
    // The hold lasts for one visit; unless it is set again, the next one goes by the duration.
    HoldSmoking = false;
    SetLookWeights(_headIKModule.Get(), -1, -1);
    _pickupHoldModule->OnDropPickup.Remove(this, &ActorSmokeIdleState::OnDropPickup);
    _dropCigCor.Stop();
    _worldPoints->ReleasePoint(*_actor);
    UnsubscribeSmoking();
    // Still set only when the cigarette was not dropped; this undoes the closing done in
    // LightCigarette before the item is hidden.
    if (_cigarette) SetReachable(*_cigarette, true, true);
    _cigarette = nullptr;
    _cigaPoolingPickup = nullptr;
    _pickupHoldModule->HidePickup(*_cigarettePoint);
}

// Smoking in the smoking room

void ActorSmokeInSmokeRoomState::Describe(Schema<ActorSmokeInSmokeRoomState>& schema) {
    schema.Extends<ActorCigaretteStateBase>()
        .Field("smokeDuration", &ActorSmokeInSmokeRoomState::_smokeDuration)
        .Field("areaZoneTypes", &ActorSmokeInSmokeRoomState::_areaZoneTypes);
}

void ActorSmokeInSmokeRoomState::OnStartState() {
    SetLookWeights(_headIKModule.Get(), 0, DefaultHeadWeightDuringState);
    _isStartedSmoke = false;
    _currentSmokeDuration = _smokeDuration;
    SubscribeSmoking();
}

void ActorSmokeInSmokeRoomState::OnUpdateState(float deltaTime) {
    // The clock runs from lighting up, not from entering the state, so the walk costs no smoking
    // time: with a duration of 10 and a walk of 6 seconds, all 10 are left on arrival.
    if (_isStartedSmoke) _currentSmokeDuration -= deltaTime;
}

Routine ActorSmokeInSmokeRoomState::StepByStep() {
    // With no areas listed the search is not narrowed to areas; otherwise the observe point has to
    // come from the listed ones.
    const Ref<SceneObject> spot = _worldPoints->TakePoint(
        *_actor, _areaZoneTypes.empty() ? _worldPoints->GetObservePoint(_actor.Get())
                                        : _worldPoints->GetObservePointFromAreas(_actor.Get(), _areaZoneTypes));
    if (!spot) {
        StateMachine()->NextActicityState();
        co_return;
    }
    // Kept from the smoking spot, the guest does not light up in the crowd and goes on with its evening.
    bool arrived = false;
    co_await Walk(*spot, arrived);
    if (!arrived) co_return;
    const Ref<PickupPoolingItem> item = LightCigarette();
    _cigarette = item ? item->GetComponent<Cigarette>() : nullptr;
    // Set even when no cigarette was to be had: without it the duration would not run down and the
    // loop below would not end.
    _isStartedSmoke = true;
    while (_currentSmokeDuration > 0) {
        co_await NextFrame();
        co_await PuffCycle();
    }
    if (IsTutorial()) {
        StateMachine()->NextActicityState();
        co_return;
    }
    const Ref<SceneObject> firePoint = TakeFirePoint();
    if (!firePoint) {
        StateMachine()->NextActicityState();
        co_return;
    }
    co_await Walk(*firePoint, arrived);
    if (!arrived) co_return;
    _dropCigCor = StartRoutine(DropAndIgnite(firePoint));
    co_await PlayAndWait(States::HANDS_WAHING);
    StateMachine()->NextActicityState();
}

void ActorSmokeInSmokeRoomState::OnEndState() {
    SetLookWeights(_headIKModule.Get(), -1, -1);
    // A drop still waiting in one of its pauses is called off, so no bin catches fire after the
    // guest has left the state.
    _dropCigCor.Stop();
    _isStartedSmoke = false;
    _worldPoints->ReleasePoint(*_actor);
    UnsubscribeSmoking();
    // Back into the sockets' reach, though never into the player's hand.
    if (_cigarette) SetReachable(*_cigarette, true, false);
    _cigarette = nullptr;
    // Covers the ways out on which nothing was dropped, such as the tutorial or finding no free
    // bin.
    _pickupHoldModule->HidePickup(*_cigarettePoint);
}

// Setting a bin on fire

Routine ActorStartFireState::StepByStep() {
    const Ref<SceneObject> firePoint = TakeFirePoint();
    if (!firePoint) {
        StateMachine()->NextActicityState();
        co_return;
    }
    // Kept from the bin, it sets nothing alight and goes on.
    bool arrived = false;
    co_await Walk(*firePoint, arrived);
    if (!arrived) co_return;
    // Lit only on arrival, unlike in the smoking states, and the returned item is not needed
    // because DropPickup goes by the spot in the hand. The drop runs in line here, so the hand
    // clip starts only after the bin has been dealt with.
    LightCigarette();
    co_await Seconds(DropPause);
    _pickupHoldModule->DropPickup(*_cigarettePoint);
    co_await Seconds(DropPause);
    if (const Ref<TrashFirePoint> bin = firePoint->GetComponent<TrashFirePoint>()) bin->ActivateFire();
    co_await PlayAndWait(States::HANDS_WAHING);
    StateMachine()->NextActicityState();
}

// There is no drop routine to stop and there are no smoke events to remove, as this state starts
// neither.
void ActorStartFireState::OnEndState() {
    _worldPoints->ReleasePoint(*_actor);
    _pickupHoldModule->HidePickup(*_cigarettePoint);
}

}  // namespace fernwick
