/*
 * Plays a waiter's fall as one timed routine: stop, stumble, drop everything, be set upon, defend,
 * then wait to be out of view. The look weights go to zero on entry, and leaving the state calls
 * off the fight and gives up the waiter's world point, whichever step the routine had reached.
 */
#include "game/guests/waiter/ActorGarconStumbleState.h"

#include "engine/render/pipeline/Camera.h"
#include "game/actors/animation/ActorAnimatorFields.h"
#include "game/actors/animation/AnimatorModule.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/holding/PickupHoldModule.h"
#include "game/actors/ik/HeadIKModule.h"
#include "game/actors/locomotion/LocomotionAnimatorModule.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/guests/fights/FightCreator.h"
#include "game/guests/idle/IdleLook.h"
#include "game/guests/points/ActorWorldPoints.h"

namespace fernwick {
namespace {

using States = ActorAnimatorFields::States;
constexpr float Crossfade = 0.2f;

}  // namespace

void ActorGarconStumbleState::Inject(Container& services) {
    IdleStateBase::Inject(services);
    services.Fill(_pickupHoldModule, _locomotion, _animatorModule, _worldPoints);
    // These two may be missing, so the fight creator is tested before each use.
    _headIKModule = services.TryResolve<HeadIKModule>();
    _fightCreator = services.TryResolve<FightCreator>();
}

void ActorGarconStumbleState::OnInitializeState() {
    IdleStateBase::OnInitializeState();
    if (const Ref<Camera> camera = Camera::Main()) _mainCameraTransform = camera->Owner();
}

void ActorGarconStumbleState::OnStartState() { SetLookWeights(_headIKModule.Get(), 0, 0); }

// After the stumble clip come 0.5, 1 and 12.5 seconds, so the state change is asked for no sooner
// than 14 seconds after the clip's length.
Routine ActorGarconStumbleState::StepByStep() {
    _locomotion->Stop();
    _animatorModule->CrossFadeInFixedTime(States::GARCON_WALK_STUMBLE, Crossfade);
    const float stumble = _animatorModule->GetStateDuration(States::GARCON_WALK_STUMBLE, Crossfade, 0);
    _pickupHoldModule->DropEverything();
    co_await Seconds(stumble);
    co_await Seconds(0.5f);
    if (_fightCreator) _fightCreator->MassFightActor(*_actor);
    co_await Seconds(1);
    _animatorModule->CrossFadeInFixedTime(States::GARCON_DEFEND, Crossfade);
    co_await Seconds(DefendSeconds);
    // It picks itself up only where the player does not see it.
    co_await Until([this] { return IsBehindThePlayersView(); });
    StateMachine()->ChangeState(ActorStates::ReturnToFirstState);
}

bool ActorGarconStumbleState::IsBehindThePlayersView() {
    if (!_mainCameraTransform) {
        // Looks again for a main camera if none was found at initialization; with none at all, the
        // wait ends at once.
        if (const Ref<Camera> camera = Camera::Main()) _mainCameraTransform = camera->Owner();
    }
    if (!_mainCameraTransform) return true;
    const Vec3 toWaiter = _animatorModule->Owner().Position() - _mainCameraTransform->Position();
    // Also keeps the division below from dividing by zero.
    if (Length(toWaiter) < 1e-5f) return false;
    // Negative means more than 90 degrees off the camera's forward. With forward (0, 0, 1), an
    // offset of (3, 0, -4) gives -0.8 and passes; (3, 0, 4) gives 0.8 and keeps waiting, even if
    // off screen.
    return Dot(_mainCameraTransform->Forward(), toWaiter / Length(toWaiter)) < 0;
}

void ActorGarconStumbleState::OnEndState() {
    if (_fightCreator) _fightCreator->StopMassFightActor(*_actor);
    _worldPoints->ReleasePoint(*_actor);
}

}  // namespace fernwick
