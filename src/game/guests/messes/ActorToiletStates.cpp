/*
 * Takes guests to toilets, seats and potties and brings them back to their activities. Visit is
 * the shared seated sequence: reserve a point, walk, jump on, sit, get off, release; SeatUse picks
 * the sounds, dirt and exit timing. Three states build on it, and the peeing state swaps it for
 * MaleRoutine, a standing version with a pooled stream, unless the guest is female. Each
 * StepByStep then asks for the next activity, whether or not a point was found. OnEndState in the
 * base frees the point and stops tweens and voice, and the derived versions call it first and then
 * clear their own props.
 */
#include "game/guests/messes/ActorToiletStates.h"

#include "engine/animation/Animator.h"
#include "engine/base/Random.h"
#include "engine/scene/Tweens.h"
#include "game/actors/animation/ActorAnimatorFields.h"
#include "game/actors/animation/AnimatorModule.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/holding/PickupHoldModule.h"
#include "game/actors/ik/HeadIKModule.h"
#include "game/actors/locomotion/LocomotionAnimatorModule.h"
#include "game/actors/sitting/SitStateType.h"
#include "game/actors/skins/ActorSkinModule.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/actors/voice/VoicelineModule.h"
#include "game/grab/pool/PickupPooling.h"
#include "game/guests/going/GoingStates.h"
#include "game/guests/idle/IdleLook.h"
#include "game/guests/points/ActorWorldPoints.h"
#include "game/messes/toilets/PoopableSit.h"
#include "game/messes/toilets/UrinaToilet.h"
#include "game/painting/water/DynamicWaterFlow.h"

namespace fernwick {
namespace {

using States = ActorAnimatorFields::States;
constexpr float Crossfade = 0.2f;
constexpr float SlideOntoSeat = 0.4f;  ///< Seconds.

}  // namespace

void ActorToiletVisitState::Describe(Schema<ActorToiletVisitState>& schema) { schema.Extends<IdleStateBase>(); }

void ActorToiletVisitState::Inject(Container& services) {
    IdleStateBase::Inject(services);
    services.Fill(_locomotionAnimator, _worldPoints, _animatorModule);
    _headIKModule = services.TryResolve<HeadIKModule>();
    _voicelineModule = services.TryResolve<VoicelineModule>();
}

void ActorToiletVisitState::OnInitializeState() { IdleStateBase::OnInitializeState(); }

void ActorToiletVisitState::OnStartState() {
    SetLookWeights(_headIKModule.Get(), 0, 0);
    if (const Ref<engine::Animator> animator = _animatorModule->Animator()) {
        animator->SetFloat(ActorAnimatorFields::Parameters::MOVING, 0);
    }
}

void ActorToiletVisitState::OnEndState() {
    if (_voicelineModule) _voicelineModule->StopManagedVoiceline();
    // A guest knocked out on the way onto the seat falls where it is, and is not dragged there.
    Tweens::Kill(_animatorModule->Owner());
    _worldPoints->ReleasePoint(*_actor);
}

// Returns the clip's length as well as starting it, so that callers can wait for it or pace a
// tween by it.
float ActorToiletVisitState::Play(int32_t state) {
    _animatorModule->CrossFadeInFixedTime(state, Crossfade, false, -1);
    return _animatorModule->GetStateDuration(state, Crossfade, -1);
}

// `visited` turns true once a seat's point is taken, before the walk, so it does not say that the
// guest sat down. It keeps the caller's value when no point is found or the taking fails.
Routine ActorToiletVisitState::Visit(WorldPointType pointType, SeatUse use, bool& visited) {
    Actor& actor = *_actor;
    const Ref<SceneObject> found = _worldPoints->GetPointByType(&actor, pointType);
    const Ref<SceneObject> pooPoint = found ? _worldPoints->TakePoint(actor, found) : nullptr;
    if (!pooPoint) co_return;
    _toiletPoint = pooPoint->GetComponent<ToiletPoint>();
    if (!_toiletPoint || !_toiletPoint->Toilet()) {
        // Freed before the throw, so that a point set up without a seat does not stay reserved.
        _worldPoints->ReleasePoint(actor);
        throw std::runtime_error(fmt::format("{} is a seat's point without a seat", pooPoint->Path()));
    }
    visited = true;
    const Ref<PoopableSit> seat = _toiletPoint->Toilet();
    actor.SetTemp(ActorTempValues::StandupPoint, pooPoint);
    actor.SetTemp(ActorTempValues::SitType, SitStateType::DefaultSit);

    // Kept from the cabin, the guest does not jump onto a seat it is not at: it lets the cabin go.
    bool arrived = false;
    co_await WalkToPoint(_locomotionAnimator, *pooPoint, *_worldPoints, actor, arrived);
    _locomotionAnimator->Stop();
    if (!arrived) {
        _toiletPoint = nullptr;
        co_return;
    }
    // The body stays at the point during this first clip; the slide onto the seat belongs to the
    // second.
    co_await Seconds(Play(States::STAY_TO_POOP_JUMP1));

    if (use != SeatUse::Potty && _voicelineModule) _voicelineModule->PlayManagedVoiceline(VoicelineType::Pooping);
    SceneObject& body = _animatorModule->Owner();
    const SceneObject& sitPoint = seat->ActorSitPoint();
    // Neither tween is awaited: both run for 0.4 s alongside the second jump clip.
    Tweens::Move(body, sitPoint.Position(), SlideOntoSeat);
    Tweens::Rotate(body, sitPoint.Rotation(), SlideOntoSeat);
    co_await Seconds(Play(States::STAY_TO_POOP_JUMP2));

    // The wait above follows the clip and not the tweens, so the exact seat pose is set here
    // before the guest counts as seated.
    body.SetPosition(sitPoint.Position());
    body.SetRotation(sitPoint.Rotation());
    actor.SetTemp(ActorTempValues::IsSeated, true);
    const float loop = Play(States::POOP_LOOP);
    const int loops = Random::Range(1, 3);
    // Pee and Potty always do this, and the random draw is skipped for them; Poop does it when the
    // draw is above 0.5. The time is at least a second: a loop of 0.6 s gives 1, one of 2.5 s
    // gives 2.5.
    if (use != SeatUse::Poop || Random::Value() > 0.5f) seat->Piss(std::max(loop, 1.f));
    if (use == SeatUse::Poop) seat->ResetPooDirt();
    // Waits for whole loops, so the clip is not left in mid-cycle: a 2 s loop played twice holds
    // the guest for 4 s.
    co_await Seconds(loop * static_cast<float>(loops));

    // The ways off differ in when the body moves. From a potty it travels during the first clip;
    // from a toilet it stays on the seat for the first and travels during the second. In both, the
    // tween lasts as long as its clip, so the two end together.
    if (use == SeatUse::Potty) {
        const float up = Play(States::POOP_TO_STAY_JUMP1);
        Tweens::Move(body, pooPoint->Position(), up);
        co_await Seconds(up);
        co_await Seconds(Play(States::POOP_TO_STAY_JUMP2));
    } else {
        co_await Seconds(Play(States::POOP_TO_STAY_JUMP1));
        const float off = Play(States::POOP_TO_STAY_JUMP2);
        Tweens::Move(body, pooPoint->Position(), off);
        co_await Seconds(off);
    }

    actor.SetTemp(ActorTempValues::IsSeated, false);
    _worldPoints->ReleasePoint(actor);
    _animatorModule->CrossFadeInFixedTime(States::STRAFE, Crossfade, false, -1);
    co_await NextFrame();
    _toiletPoint = nullptr;
}

void ActorStartPoopState::Describe(Schema<ActorStartPoopState>& schema) {
    schema.Extends<ActorToiletVisitState>().Field("pooBodyPoint", &ActorStartPoopState::_pooBodyPoint);
}

void ActorStartPoopState::Inject(Container& services) {
    ActorToiletVisitState::Inject(services);
    _pickupHoldModule = services.TryResolve<PickupHoldModule>();
}

// Visit comes back early when there is no free seat or the walk fails, and the guest then simply
// goes on to its next activity.
Routine ActorStartPoopState::StepByStep() {
    co_await NextFrame();
    bool visited = false;
    co_await Visit(WorldPointType::Poop, SeatUse::Poop, visited);
    StateMachine()->NextActicityState();
}

void ActorStartPoopState::OnEndState() {
    ActorToiletVisitState::OnEndState();
    // Runs at the end of every run, including one that never reached the seat.
    if (_pickupHoldModule && _pooBodyPoint) _pickupHoldModule->DropPickup(*_pooBodyPoint);
}

void ActorStartPoopPottyState::Describe(Schema<ActorStartPoopPottyState>& schema) {
    schema.Extends<ActorToiletVisitState>().Field("pooBodyPoint", &ActorStartPoopPottyState::_pooBodyPoint);
}

void ActorStartPoopPottyState::Inject(Container& services) {
    ActorToiletVisitState::Inject(services);
    _pickupHoldModule = services.TryResolve<PickupHoldModule>();
    // It makes no sound, and so stops none.
    _voicelineModule = nullptr;
}

// Same course as the pooping state, but with potty points, and with the potty's own way of getting
// up.
Routine ActorStartPoopPottyState::StepByStep() {
    co_await NextFrame();
    bool visited = false;
    co_await Visit(WorldPointType::PoopPotty, SeatUse::Potty, visited);
    StateMachine()->NextActicityState();
}

void ActorStartPoopPottyState::OnEndState() {
    ActorToiletVisitState::OnEndState();
    if (_pickupHoldModule && _pooBodyPoint) _pickupHoldModule->DropPickup(*_pooBodyPoint);
}

void ActorStartPeeState::Describe(Schema<ActorStartPeeState>& schema) {
    schema.Extends<ActorToiletVisitState>()
        .Field("peeBodyPoint", &ActorStartPeeState::_peeBodyPoint)
        .Field("pickupType", &ActorStartPeeState::_pickupType);
}

void ActorStartPeeState::Inject(Container& services) {
    ActorToiletVisitState::Inject(services);
    services.Fill(_skinModule);
    _objectPooler = services.TryResolve<PickupPooling>();
    // The stream hangs from the hips while it runs.
    if (_peeBodyPoint) _peeBodyPoint->ReserveChildren(static_cast<int>(_peeBodyPoint->Children().size()) + 1);
}

Routine ActorStartPeeState::StepByStep() {
    co_await NextFrame();
    // A female guest uses the same seats as for pooping, but SeatUse::Pee leaves the seat's poo
    // dirt alone and always has her pee.
    if (_skinModule->Gender() == Gender::Female) {
        bool visited = false;
        co_await Visit(WorldPointType::Poop, SeatUse::Pee, visited);
    } else {
        co_await MaleRoutine();
    }
    StateMachine()->NextActicityState();
}

// Returns early, with nothing played, when no point is free or the walk fails; StepByStep moves
// the guest on in either case. The stream is optional, and the clip and the wait go ahead without
// it.
Routine ActorStartPeeState::MaleRoutine() {
    Actor& actor = *_actor;
    const Ref<SceneObject> found = _worldPoints->GetPointByType(&actor, WorldPointType::Pee);
    const Ref<SceneObject> peePoint = found ? _worldPoints->TakePoint(actor, found) : nullptr;
    if (!peePoint) co_return;
    bool arrived = false;
    co_await WalkToPoint(_locomotionAnimator, *peePoint, *_worldPoints, actor, arrived);
    _locomotionAnimator->Stop();
    if (!arrived) co_return;
    if (_voicelineModule) _voicelineModule->PlayManagedVoiceline(VoicelineType::Pissing);

    if (_objectPooler && _peeBodyPoint) {
        if (const Ref<PickupPoolingItem> item = _objectPooler->TryGet(_pickupType, true)) {
            SceneObject& stream = item->Owner();
            stream.SetParent(_peeBodyPoint.Get(), Keep::WorldPose);
            stream.SetPosition(_peeBodyPoint->Position());
            stream.SetRotation(_peeBodyPoint->Rotation());
            if (const Ref<DynamicWaterFlow> flow = stream.GetComponent<DynamicWaterFlow>()) {
                // Both are kept for OnEndState, which needs the flow to stop it and the item to
                // give it up.
                _dynamicWaterFlowPoolingItem = item;
                _dynamicWaterFlow = flow;
                flow->ActivateFlow();
                // The pool must not hand it to anybody else while it flows.
                item->SetIsInUse(true);
            }
        }
    }

    // The clip's length sets the time for the toilet's part and for the wait below, so all three
    // cover the same span.
    const float duration = Play(States::PEE_LOOP);
    _urinaToiletPoint = peePoint->GetComponent<UrinaToiletPoint>();
    if (_urinaToiletPoint) _urinaToiletPoint->Piss(duration);
    // Each pass takes off the frame's time and then waits a frame: 1 s at 0.25 s a frame makes
    // four passes.
    for (float remaining = duration; remaining > 0; co_await NextFrame()) remaining -= Time::DeltaTime();

    _worldPoints->ReleasePoint(actor);
    _animatorModule->CrossFadeInFixedTime(States::STRAFE, Crossfade, false, -1);
    co_await NextFrame();
}

void ActorStartPeeState::OnEndState() {
    ActorToiletVisitState::OnEndState();
    // The stream is not stopped by MaleRoutine, so this ends it after a full run as well as after
    // one cut short. The flow is shut off before the item is marked as free, and both fields are
    // null when the run had no stream.
    if (_dynamicWaterFlow) _dynamicWaterFlow->DeactivateFlow();
    if (_dynamicWaterFlowPoolingItem) _dynamicWaterFlowPoolingItem->SetIsInUse(false);
    _dynamicWaterFlow = nullptr;
    _dynamicWaterFlowPoolingItem = nullptr;
    _urinaToiletPoint = nullptr;
}

}  // namespace fernwick
