/*
 * Drives one graffiti run as a single routine: find a free wall, reserve it, walk there, take up
 * the can, then reveal the graffito while the hint reports progress. StepByStep hands the guest to
 * its next activity once the painting is done or when no wall is free. OnEndState clears up after
 * a run of any length: hint, spray, voice line, can and reserved point. Both work on the same
 * effect fields and on `_isHintActive`, which keeps the end of the hint from being announced
 * twice.
 */
#include "game/guests/messes/ActorStartGraffityState.h"

#include "game/actors/animation/ActorAnimatorFields.h"
#include "game/actors/animation/AnimatorModule.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/holding/PickupHoldModule.h"
#include "game/actors/locomotion/LocomotionAnimatorModule.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/actors/voice/VoicelineModule.h"
#include "game/grab/pool/PickupPoolingItem.h"
#include "game/guests/going/GoingStates.h"
#include "game/guests/points/ActorWorldPoints.h"
#include "game/messes/graffiti/GraffityLogic.h"
#include "game/player/hands/FxOnTrigger.h"
#include "game/progress/tutorial/ITutorialState.h"

namespace fernwick {
namespace {

using States = ActorAnimatorFields::States;
constexpr float Crossfade = 0.2f;
constexpr float TakeCanSeconds = 0.5f;  ///< From the can in the hand to the first stroke.
constexpr float SprayDelay = 1;         ///< From the can in the hand to the mist.

}  // namespace

void ActorStartGraffityState::Describe(Schema<ActorStartGraffityState>& schema) {
    schema.Extends<StateBase>()
        .Field("movePointOffset", &ActorStartGraffityState::_movePointOffset)
        .Field("sprayType", &ActorStartGraffityState::_sprayType)
        .Field("sprayPoint", &ActorStartGraffityState::_sprayPoint)
        .Field("animationDuration", &ActorStartGraffityState::_animationDuration);
}

void ActorStartGraffityState::Inject(Container& services) {
    services.Fill(_actorKorral, _pickupHoldModule, _locomotionAnimator, _worldPoints, _graffityLogic, _animatorModule);
    _tutorial = services.TryResolve<ITutorialState>();
    _voicelineModule = services.TryResolve<VoicelineModule>();
}

// A missing tutorial service counts as no tutorial, so the state is then open.
bool ActorStartGraffityState::CanEnter() const { return !_tutorial || !_tutorial->IsTutorial(); }

void ActorStartGraffityState::OnInitializeState() {
    // Made once and moved by every run, so nothing but OnDestroy removes it.
    _movePoint = SceneObject::Create(Owner().Name() + " graffity MovePoint");
}

void ActorStartGraffityState::OnDestroy() {
    if (_movePoint) _movePoint->Destroy();
}

Routine ActorStartGraffityState::StepByStep() {
    co_await NextFrame();
    Actor& actor = *_actorKorral;
    // A wall that another guest is on the way to is theirs.
    _targetGraffity = _graffityLogic->FindUseablGraffityForActor(
        actor.MoveableTransform().Position(),
        [&](const Graffity& graffity) { return !_worldPoints->IsPointBussy(&graffity.Owner()); });
    if (!_targetGraffity) {
        StateMachine()->NextActicityState();
        co_return;
    }
    // What is reserved is the graffito's owner object, the same one that the search above tests
    // for being busy.
    const Ref<SceneObject> point = _worldPoints->TakePoint(actor, _targetGraffity->Owner());

    // A graffito faces out of its wall, so the guest stands in front of it and turns to face the other way.
    const Vec3 place = point->Position();
    const Vec3 out = point->Forward();
    _movePoint->SetRotation(LookRotation(-out, Vector::Up));
    // The offset runs along `out` in the ground plane, and the height is the guest's own, so a
    // graffito hung high does not lift the target. With the point at x 4, z 2, `out` at (1, 0, 0)
    // and an offset of 0.6, the guest stands at x 4.6, z 2.
    _movePoint->SetPosition({place.x + out.x * _movePointOffset, actor.MoveableTransform().Position().y,
                             place.z + out.z * _movePointOffset});
    // Kept from the wall, the guest leaves it clean and goes on.
    bool arrived = false;
    co_await WalkToPointOrGoOn(*this, _locomotionAnimator, *_movePoint, *_worldPoints, actor, arrived,
                               [this] { _targetGraffity = nullptr; });
    if (!arrived) co_return;

    _locomotionAnimator->Stop();
    if (_voicelineModule) _voicelineModule->PlayManagedVoiceline(VoicelineType::GraffityPainting);
    if (const Ref<PickupPoolingItem> can =
            _sprayPoint ? _pickupHoldModule->HoldPickupStill(_sprayType, *_sprayPoint) : nullptr) {
        _fxOnTrigger = can->GetComponent<FxOnTrigger>();
        // The delay runs in a routine of its own, so painting need not wait for it: strokes start
        // 0.5 s after the can is taken and the mist after 1 s, about half a second into the
        // painting.
        if (_fxOnTrigger) RestartRoutine(_fxOnTriggerCor, FxOnTriggerRoutine());
    }
    co_await Seconds(TakeCanSeconds);

    _animatorModule->CrossFadeInFixedTime(States::WALL_PAINT_O, Crossfade);
    _graffityLogic->SpawnGraffity(_targetGraffity);
    Graffity& graffity = *_targetGraffity;
    // No frame passes between the spawn and these two calls, so the graffito is not drawn complete
    // before it starts to show.
    graffity.ChangeDissolveOption(true);
    graffity.UpdateDissolveProgress(0);
    _isHintActive = true;
    OnStateStarted(HintSpawnData{graffity, nullptr, graffity.HintOffset(), std::nullopt});

    const float duration = _animationDuration;
    // A duration of zero or less skips the loop, and with it the division. With 4 s to go and a
    // frame of 0.5 s, `remaining` drops to 3.5 and the progress is 0.125.
    for (float remaining = duration; remaining > 0; co_await NextFrame()) {
        remaining -= Time::DeltaTime();
        OnStateUpdated(std::max(0.0f, 1 - remaining / duration));
        graffity.UpdateDissolveProgress(1 - remaining / duration);
    }

    StopFx();
    // The last step can take `remaining` below zero and the progress past 1, so the final value is
    // set exactly before the dissolve is turned off.
    graffity.UpdateDissolveProgress(1);
    graffity.ChangeDissolveOption(false);
    if (_sprayPoint) _pickupHoldModule->HidePickup(*_sprayPoint);
    OnStateEnded();
    _isHintActive = false;
    _worldPoints->ReleasePoint(actor);
    _animatorModule->CrossFadeInFixedTime(States::STRAFE, Crossfade);
    co_await NextFrame();
    StateMachine()->NextActicityState();
}

Routine ActorStartGraffityState::FxOnTriggerRoutine() {
    co_await Seconds(SprayDelay);
    if (_fxOnTrigger) _fxOnTrigger->OnPressed();
}

void ActorStartGraffityState::StopFx() {
    // The pending delay is stopped first; otherwise a run cut short within its first second would
    // start the mist after this call.
    _fxOnTriggerCor.Stop();
    if (_fxOnTrigger) _fxOnTrigger->OnUnpressed();
}

void ActorStartGraffityState::OnEndState() {
    // After a full run the flag is already down, so this closes just a hint that was left open.
    if (_isHintActive) {
        _isHintActive = false;
        OnStateEnded();
    }
    // Cut short, what has been sprayed stays on the wall as it is.
    StopFx();
    if (_voicelineModule) _voicelineModule->StopVoiceline();
    if (_sprayPoint) _pickupHoldModule->HidePickup(*_sprayPoint);
    // Released by guest rather than by point, so no record of the reserved point is needed here.
    _worldPoints->ReleasePoint(*_actorKorral);
}

}  // namespace fernwick
