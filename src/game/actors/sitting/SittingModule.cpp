/*
 * Links three things: the chair's grab and break events, the actor's state machine and the
 * stand-up animations. SetupChair subscribes to the chair and ClearChair undoes that, whether the
 * guest rises, is knocked down or changes chair. AnimateStandUp first plays an armed floor
 * animation if there is one, otherwise the rise for the stored sit type, which moves the body as
 * it plays. How the guest sits and where it should stand are read from the actor's temp values, so
 * those must be set before the rise begins.
 */
#include "game/actors/sitting/SittingModule.h"

#include "engine/scene/Tweens.h"
#include "game/actors/animation/ActorAnimatorFields.h"
#include "game/actors/animation/AnimatorModule.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/sitting/ISittingChair.h"
#include "game/actors/sitting/SitStateType.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/grab/pickups/Pickup.h"
#include "game/props/breakables/Breakable.h"
#include "game/spatial/activity/DynamicActivationZoneLogic.h"
#include "game/spatial/activity/ObjectActivityController.h"

namespace fernwick {
namespace {

using Self = SittingModule;

constexpr int KnockoutState = 2;
constexpr float Fade = 0.2f;               ///< Seconds of each cross-fade.
constexpr float FloorPoseFallback = 1.5f;  ///< Seconds, for a floor pose that the controller does not know.
constexpr float GlideDuration = 0.5f;      ///< Seconds.
using States = ActorAnimatorFields::States;

}  // namespace

void SittingModule::Inject(Container& services) {
    services.Fill(_animatorModule, _actorZoo, _stateMachineModule);
    _dynamicActivationZoneLogic = services.TryResolve<DynamicActivationZoneLogic>();
}

void SittingModule::InitializeModule() {
    // Removing first keeps a repeated initialisation from subscribing twice.
    _stateMachineModule->StateChanged.Remove(this, &Self::StateChanged);
    _stateMachineModule->StateChanged.Add(this, &Self::StateChanged);
}

void SittingModule::StateChanged(int, int to) {
    if (to != KnockoutState) return;
    // Knockout ends both ways of getting up: the chair is let go, and an animation armed before
    // the fall will not play after it.
    ClearChair();
    _pendingStandUpAnim = 0;
}

void SittingModule::SetupChair(ISittingChair& chair) {
    // The former chair's handlers must come off before the new chair replaces it, or grabbing the
    // old one would still knock the guest down.
    ClearChair();
    _activeChair = chair;
    _pendingStandUpAnim = 0;
    if (const Ref<Pickup> pickup = chair.ChairPickup()) pickup->OnGrabbed.Add(this, &Self::OnGrabChair);
    if (const Ref<Breakable> breakable = chair.ChairBreakable()) breakable->OnBreak.Add(this, &Self::OnBreakChair);
}

void SittingModule::ClearChair() {
    // Emptied before the chair is touched, so a call made again from within, or with no chair,
    // returns at once.
    const Ref<ISittingChair> chair = std::exchange(_activeChair, nullptr);
    if (!chair) return;
    if (const Ref<Pickup> pickup = chair->ChairPickup()) {
        pickup->SetIsAttractable(true);
        if (const Ref<ObjectActivityController> activity = pickup->GetObjectActivityController())
            activity->SetIsCatPresensDependent(true);
        pickup->OnGrabbed.Remove(this, &Self::OnGrabChair);
        if (_dynamicActivationZoneLogic)
            _dynamicActivationZoneLogic->ActivateZoneIn(pickup->Owner().Position(), 0.2f, 0.3f);
    }
    if (const Ref<Breakable> breakable = chair->ChairBreakable()) breakable->OnBreak.Remove(this, &Self::OnBreakChair);
    chair->HoldStill(false);
    chair->ConnectActor(nullptr);
}

void SittingModule::OnGrabChair(GripBase&, HandType) { KnockOut(); }

void SittingModule::OnBreakChair(Breakable&) { KnockOut(); }

void SittingModule::KnockOut() {
    // The chair is not released here: StateChanged does that when the change to knockout arrives.
    // If the change is refused, the guest keeps its chair.
    if (_stateMachineModule->CanChangeTo(ActorStates::Knockout))
        _stateMachineModule->ChangeState(ActorStates::Knockout);
}

Routine SittingModule::AnimateStandUp() {
    if (_pendingStandUpAnim != 0) {
        // Taken and zeroed together, so an armed animation plays once. This branch returns before
        // the seated one and leaves the chair and IsSeated as they are.
        const int hash = std::exchange(_pendingStandUpAnim, 0);
        _animatorModule->CrossFadeInFixedTime(hash, Fade, false, -1);
        const float duration = _animatorModule->GetStateDuration(hash, Fade, -1);
        // A duration of 0 or less would end the wait at once, so 1.5 s stands in.
        co_await Seconds(duration > 0 ? duration : FloorPoseFallback);
        co_return;
    }
    if (!_actorZoo->GetTemp<bool>(ActorTempValues::IsSeated)) co_return;
    switch (_actorZoo->GetTemp<SitStateType>(ActorTempValues::SitType)) {
        case SitStateType::DefaultSit: co_await AnimateDefaultStandUp(); break;
        case SitStateType::SideSit: co_await AnimateSideStandUp(); break;
    }
    // Released only after the rise has played out, so a grab or break during it still knocks the
    // guest down.
    ClearChair();
    _actorZoo->SetTemp(ActorTempValues::IsSeated, false);
}

Routine SittingModule::AnimateDefaultStandUp() {
    return RiseRoutine(States::SIT_SOFA_TO_STAND1, States::SIT_SOFA_TO_STAND2);
}

Routine SittingModule::AnimateSideStandUp() {
    return RiseRoutine(States::SIT_TO_STAND_LEFT1, States::SIT_TO_STAND_LEFT2);
}

Routine SittingModule::RiseRoutine(int firstState, int secondState) {
    // Read before the first wait, so the rise keeps the point it began with even if the temp value
    // changes meanwhile.
    const Ref<SceneObject> standUpPoint = _actorZoo->GetTemp<Ref<SceneObject>>(ActorTempValues::StandupPoint);
    _animatorModule->CrossFadeInFixedTime(firstState, Fade, false, -1);
    co_await Seconds(_animatorModule->GetStateDuration(firstState, Fade, -1));
    _animatorModule->CrossFadeInFixedTime(secondState, Fade, false, -1);
    const float duration = _animatorModule->GetStateDuration(secondState, Fade, -1);
    // The glide starts with the second animation and runs alongside it; during the first the body
    // is not moved. The wait follows the animation's length, not the half second of the glide.
    MoveToStandUp(standUpPoint);
    co_await Seconds(duration);
}

Vec3 SittingModule::ResolveStandUpPosition(const Ref<SceneObject>& standUpPoint) const {
    const Vec3 ground = _actorZoo->GetTemp<Vec3>(ActorTempValues::StandupGroundPos);
    // A vector of almost no length means that no spot was left: 1e-10 is the square of 0.00001 m.
    if (LengthSquared(ground) >= 1e-10f) return ground;
    return standUpPoint ? standUpPoint->Position() : _animatorModule->Owner().Position();
}

void SittingModule::MoveToStandUp(Ref<SceneObject> standUpPoint) {
    const Vec3 target = ResolveStandUpPosition(standUpPoint);
    // With neither a point nor a ground spot, the target is the body's own position, so there is
    // nothing to glide to.
    if (!standUpPoint && LengthSquared(_actorZoo->GetTemp<Vec3>(ActorTempValues::StandupGroundPos)) < 1e-10f) {
        Log::Warning("[SittingModule] StandupPoint is null during stand-up animation on {}", _actorZoo->Owner().Name());
        return;
    }
    SceneObject& body = _animatorModule->Owner();
    Tweens::Move(body, target, GlideDuration);
    // Place and facing can have different sources: with both given, the body moves to the ground
    // spot but turns as the point does. With a ground spot alone it keeps its facing.
    if (standUpPoint) Tweens::Rotate(body, standUpPoint->Rotation(), GlideDuration);
}

}  // namespace fernwick
