/*
 * Takes a guest from standing to seated. The base's StepByStep fixes the order: find a seat, take
 * it, check it, walk there, sit down, mark the guest as seated and move on. The derived states
 * fill in FindSeat, SitDown and, for chairs, Accepts and OnSeated. A SitDown that fails calls
 * Abandon, which sets a flag that StepByStep reads afterwards. OnEndState gives the seat back in
 * every case, and the seated state that follows takes it again through the actor's last point.
 */
#include "game/guests/seats/ActorSitdownState.h"

#include "engine/scene/Tweens.h"
#include "game/actors/animation/ActorAnimatorFields.h"
#include "game/actors/animation/AnimatorModule.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/holding/PickupHoldModule.h"
#include "game/actors/ik/HeadIKModule.h"
#include "game/actors/locomotion/LocomotionAnimatorModule.h"
#include "game/actors/sitting/SittingModule.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/grab/pickups/Pickup.h"
#include "game/grab/pool/PickupPoolingItem.h"
#include "game/guests/going/GoingStates.h"
#include "game/guests/idle/IdleLook.h"
#include "game/guests/points/ActorWorldPoints.h"
#include "game/guests/seats/SitPoint.h"
#include "game/spatial/activity/ObjectActivityController.h"
#include "game/weapons/chairs/Chair.h"
#include "game/weapons/chairs/ChairPoint.h"

namespace fernwick {
namespace {

using States = ActorAnimatorFields::States;
constexpr float Crossfade = 0.2f;  ///< Seconds of each cross-fade.

}  // namespace

void ActorSitdownState::Describe(Schema<ActorSitdownState>& schema) { schema.Extends<StateBase>(); }

void ActorSitdownState::Inject(Container& services) {
    services.Fill(_actor, _animatorModule, _locomotion, _worldPoints);
    _headIKModule = services.TryResolve<HeadIKModule>();
}

void ActorSitdownState::OnStartState() { SetLookWeights(_headIKModule, 0, 0.3f); }

// Killing the body's tweens stops a slide that is still under way, which would otherwise go on
// moving the guest in its next state. Releasing is harmless even if Abandon has already done it.
void ActorSitdownState::OnEndState() {
    SetLookWeights(_headIKModule, -1, -1);
    Tweens::Kill(_animatorModule->Owner());
    _worldPoints->ReleasePoint(*_actor);
}

Routine ActorSitdownState::StepByStep() {
    // The state object can be entered again, so a failure from an earlier run must not carry over.
    _abandoned = false;
    const Ref<SceneObject> found = FindSeat();
    // FindSeat only looks. The seat is taken right after it with no wait between, so nobody can
    // slip in.
    const Ref<SceneObject> seat = found ? _worldPoints->TakePoint(*_actor, found) : nullptr;
    if (!seat) {
        GiveUp();
        co_return;
    }
    const Ref<SitPoint> sitPoint = seat->GetComponent<SitPoint>();
    // SlideOnto uses the end point and the chair's SitDown uses the chair point without checking
    // them, so a seat lacking either is turned down here, before the walk.
    if (!sitPoint || !sitPoint->SitEndPoint() || !Accepts(*sitPoint)) {
        _worldPoints->ReleasePoint(*_actor);
        GiveUp();
        co_return;
    }
    // The stand-up reads these, also when something gets the guest up before it has sat down.
    _actor->SetTemp(ActorTempValues::StandupPoint, seat);
    _actor->SetTemp(ActorTempValues::SitType, SitType());
    // Kept from the seat, the guest does not sit down on it from where it stands: it lets the seat go for whoever
    // can reach it. So too when it stopped beside somebody who stands on the seat's spot, since the slide onto the
    // seat would carry it through them.
    bool arrived = false;
    co_await WalkToPoint(_locomotion, *seat, *_worldPoints, *_actor, arrived);
    // Read before Stop(), while it still speaks of this walk.
    const bool keptOff = _locomotion->StoppedShortOfTarget();
    _locomotion->Stop();
    if (!arrived || keptOff) {
        Abandon();
        co_return;
    }
    co_await SitDown(*sitPoint);
    // SitDown returns no result, so the flag tells whether it gave up. In that case the seat is
    // released and a state change already asked for, and the guest must not be marked as seated.
    if (_abandoned) co_return;
    // Set before moving on, because the drinking and hookah states refuse entry without it.
    _actor->SetTemp(ActorTempValues::IsSeated, true);
    OnSeated();
    StateMachine()->NextActicityState();
}

// Sets the flag first, then frees the seat and asks for the other state. The caller still has to
// return by itself.
void ActorSitdownState::Abandon() {
    _abandoned = true;
    _worldPoints->ReleasePoint(*_actor);
    GiveUp();
}

void ActorSitdownState::GiveUp() { ChangeStateOrGoOn(*StateMachine(), int(ActorStates::ReturnToFirstState)); }

// Only starts the two tweens and does not wait, so callers must wait at least as long as the
// slide. Turn and move share one duration and end together. Without a curve, or with an empty one,
// the tweens keep their default easing.
void ActorSitdownState::SlideOnto(const SitPoint& seat, float duration, const Curve* ease) {
    SceneObject& body = _animatorModule->Owner();
    const Ref<SceneObject> end = seat.SitEndPoint();
    const Tween turn = Tweens::Rotate(body, end->Rotation(), duration);
    const Tween move = Tweens::Move(body, end->Position(), duration);
    if (ease && !ease->IsEmpty()) {
        turn.SetEase(*ease);
        move.SetEase(*ease);
    }
}

// Starts the clip and returns its length, so that a caller can play and wait in one expression.
float ActorSitdownState::Play(int stateHash) {
    _animatorModule->CrossFadeInFixedTime(stateHash, Crossfade, false, -1);
    return _animatorModule->GetStateDuration(stateHash, Crossfade, -1);
}

void ActorSitdownToSofaSideState::Describe(Schema<ActorSitdownToSofaSideState>& schema) {
    schema.Extends<ActorSitdownState>()
        .Field("durationMul", &ActorSitdownToSofaSideState::_durationMul)
        .Field("animationCurveMul", &ActorSitdownToSofaSideState::_animationCurveMul);
}

Ref<SceneObject> ActorSitdownToSofaSideState::FindSeat() {
    // Only there to receive the distance, which GetNearestPoint overwrites. Without a free sofa
    // the result is empty and the base gives up.
    float nearest = Infinity;
    return _worldPoints->GetNearestPoint(_animatorModule->Owner().Position(),
                                         _worldPoints->FindTypePoints(WorldPointType::SofaSit), nearest);
}

Routine ActorSitdownToSofaSideState::SitDown(const SitPoint& seat) {
    co_await Seconds(Play(States::STAND_TO_SIT_LEFT1));
    const float duration = Play(States::STAND_TO_SIT_LEFT2);
    // The slide runs alongside the second clip. With a clip of 2 s and a multiplier of 0.5 it
    // takes 1 s, while the routine still waits the full 2 s.
    SlideOnto(seat, duration * _durationMul, &_animationCurveMul);
    co_await Seconds(duration);
    co_await Seconds(0.1f);
}

void ActorSitdownToChairSideState::Describe(Schema<ActorSitdownToChairSideState>& schema) {
    schema.Extends<ActorSitdownState>()
        .Required("chairType", &ActorSitdownToChairSideState::_chairType)
        .Field("chairPoint", &ActorSitdownToChairSideState::_chairPoint);
}

void ActorSitdownToChairSideState::Inject(Container& services) {
    ActorSitdownState::Inject(services);
    services.Fill(_sittingModule);
    // Optional: a guest without it can still use seats that already have a chair, but cannot fetch
    // one.
    _pickupHoldModule = services.TryResolve<PickupHoldModule>();
}

Ref<SceneObject> ActorSitdownToChairSideState::FindSeat() {
    float nearest = Infinity;
    return _worldPoints->GetNearestPoint(_animatorModule->Owner().Position(),
                                         _worldPoints->FindTypePoints(WorldPointType::ChairSit), nearest);
}

// SitDown relies on this check when it uses the chair point.
bool ActorSitdownToChairSideState::Accepts(const SitPoint& seat) const { return seat.ConnectedChairPoint() != nullptr; }

// Puts the chair under this state's control. LetChairGo reverses both steps, so a change here
// needs its counterpart there.
void ActorSitdownToChairSideState::Prepare(Chair& chair, bool solid) {
    if (const Ref<ObjectActivityController> activity = chair.GetPickup()->GetObjectActivityController())
        activity->SetIsCatPresensDependent(false);
    chair.HoldStill(true, solid);
}

// Gets a chair first, either the one already at the point or a fetched one, and only then plays
// the clips. _chair is set as soon as there is something for LetChairGo to free.
Routine ActorSitdownToChairSideState::SitDown(const SitPoint& seat) {
    _isChairHandedOver = false;
    _chair = nullptr;
    const Ref<ChairPoint> point = seat.ConnectedChairPoint();
    if (point->IsHaveChair()) {
        const Ref<Chair> chair = point->ActiveChair();
        if (!chair || !chair->GetPickup() || !chair->Rigidbody()) {
            Abandon();
            co_return;
        }
        _chair = chair;
        // The chair is held as not solid while it is put in place and made solid a frame later. It
        // is looked up again after the wait, as it may have gone by then.
        Prepare(*chair, false);
        point->FixChairTransform();
        co_await NextFrame();
        if (_chair) _chair->HoldStill(true, true);
    } else {
        // Runs as a routine of its own, so that OnEndState can stop it through the handle. Its
        // result is _chair: still empty at the end means that no chair was had.
        _chairRoutine = StartRoutine(FetchChair(point));
        while (_chairRoutine.IsRunning()) co_await NextFrame();
        if (!_chair) {
            Abandon();
            co_return;
        }
    }
    co_await Seconds(Play(States::STAND_TO_SIT_LEFT1));
    SlideOnto(seat, 0.5f);
    // Waits for the longer of clip and slide: a clip of 0.3 s still waits 0.5 s, and one of 1.2 s
    // waits 1.2 s.
    co_await Seconds(std::max(Play(States::STAND_TO_SIT_LEFT2), 0.5f));
}

// Brings a pooled chair into the hand, lets it go after 0.65 s and glides it to the chair point.
// Every early return before _chair is set makes SitDown abandon the seat.
Routine ActorSitdownToChairSideState::FetchChair(Ref<ChairPoint> point) {
    Ref<PickupPoolingItem> item;
    if (!_pickupHoldModule || !_chairPoint || !_pickupHoldModule->HoldPickup(_chairType, *_chairPoint, item, true) ||
        !item)
        co_return;
    const Ref<Chair> chair = item->GetComponent<Chair>();
    if (chair) Prepare(*chair, false);
    co_await Seconds(0.65f);
    _pickupHoldModule->DropPickup(*_chairPoint);
    if (!chair || !point) co_return;
    // From here on LetChairGo answers for the chair if the sit-down is cut short.
    _chair = chair;
    SceneObject& body = chair->Owner();
    _chairSequence = Tweens::NewSequence(this)
                         .Append(Tweens::Move(body, point->Owner().Position(), 0.5f))
                         .Join(Tweens::Rotate(body, point->Owner().Rotation(), 0.5f));
    // Outlasts the 0.5 s glide, so the chair turns solid only once it stands in its place.
    co_await Seconds(0.6f);
    if (_chair) _chair->HoldStill(true, true);
}

// Passes the chair on to the sitting module. The flag then keeps LetChairGo from freeing a chair
// that somebody is sitting on.
void ActorSitdownToChairSideState::OnSeated() {
    if (!_chair) return;
    _chair->ConnectActor(_actor);
    _sittingModule->SetupChair(*_chair);
    _isChairHandedOver = true;
}

void ActorSitdownToChairSideState::OnEndState() {
    ActorSitdownState::OnEndState();
    // The fetch and the glide are stopped before the chair is let go, or they could move or freeze
    // it again afterwards. The glide needs its own Kill, since the base kills only the tweens of
    // the guest's body.
    _chairRoutine.Stop();
    _chairSequence.Kill();
    LetChairGo();
}

void ActorSitdownToChairSideState::LetChairGo() {
    // A sit-down cut short leaves the chair free again, rather than frozen where it was being set.
    const Ref<Chair> chair = std::exchange(_chair, nullptr);
    // Both exchanges reset their field as they read it, so a second call finds no chair and does
    // nothing.
    if (!chair || std::exchange(_isChairHandedOver, false)) return;
    chair->HoldStill(false);
    if (const Ref<ObjectActivityController> activity = chair->GetPickup()->GetObjectActivityController())
        activity->SetIsCatPresensDependent(true);
}

// Picks a random free sofa, unlike the nearest seat that the other two states look for.
Ref<SceneObject> ActorSitdownToVipSofaState::FindSeat() {
    return _worldPoints->GetPointByType(_actor.Get(), WorldPointType::VipSofa);
}

Routine ActorSitdownToVipSofaState::SitDown(const SitPoint& seat) {
    co_await Seconds(Play(States::STAND_TO_SIT_SOFA1));
    // The 0.6 s slide starts with the second clip. The extra second after that clip means that
    // even a very short clip leaves the slide time to finish.
    SlideOnto(seat, 0.6f);
    co_await Seconds(Play(States::STAND_TO_SIT_SOFA2));
    co_await Seconds(1);
}

}  // namespace fernwick
