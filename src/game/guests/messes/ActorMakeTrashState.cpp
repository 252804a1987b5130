/*
 * Lets a standing guest take out a random piece of trash, hold it for a moment and drop it.
 * OnStartState puts the piece in the hand, and StepByStep times the drop to the clip, reports the
 * piece to the trash system and asks for the current activity again. The held piece is shared
 * between them through _heldPickup, which is empty when there is nothing left to drop.
 */
#include "game/guests/messes/ActorMakeTrashState.h"

#include "engine/base/Random.h"
#include "game/actors/animation/ActorAnimatorFields.h"
#include "game/actors/animation/AnimatorModule.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/holding/PickupHoldModule.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/grab/pool/PickupPoolingItem.h"
#include "game/guests/points/ActorWorldPoints.h"
#include "game/messes/trash/TrashThrowSystem.h"
#include "game/spatial/refresh/ToolsRefresher.h"

namespace fernwick {

using States = ActorAnimatorFields::States;
using Self = ActorMakeTrashState;

namespace {
constexpr float CrossFade = 0.2f;
}  // namespace

void ActorMakeTrashState::Describe(Schema<ActorMakeTrashState>& schema) {
    schema.Extends<IdleStateBase>()
        .Required("trashPoint", &Self::_trashPoint)
        .Required("trashTypes", &Self::_trashTypes);
}

void ActorMakeTrashState::Inject(Container& services) {
    IdleStateBase::Inject(services);
    services.Fill(_pickupHoldModule, _worldPoints, _animatorModule);
    // Optional for the container, yet without it CanEnter refuses the state, as nothing could say
    // whether more trash is allowed.
    _trashThrowSystem = services.TryResolve<TrashThrowSystem>();
}

void ActorMakeTrashState::Awake() {
    // An empty list is reported with the object's path, so that the guest with the missing setting
    // can be found in the scene.
    if (_trashTypes.empty())
        throw std::invalid_argument(Owner().Path() + " makes trash of no kind: trashTypes is empty");
}

// With no kinds of trash to take out (its Awake has said so) it never starts.
bool ActorMakeTrashState::CanEnter() const {
    // CanDrop is asked at each entry, so a guest stops littering once the limit is reached and may
    // begin again after some has been cleared.
    return !_trashTypes.empty() && _trashThrowSystem && _trashThrowSystem->CanDrop();
}

void ActorMakeTrashState::OnInitializeState() {
    IdleStateBase::OnInitializeState();
    // The target point is moved to where the guest's body already is, so it litters on the spot
    // instead of walking somewhere first.
    if (const Ref<SceneObject> point = TargetPoint()) point->SetWorldPose(_animatorModule->Root().WorldPose());
}

void ActorMakeTrashState::OnStartState() {
    IdleStateBase::OnStartState();
    // Only a guest's first activity is begun without asking CanEnter: with nothing to drop it goes on at once.
    if (_trashTypes.empty()) return StateMachine()->NextActicityState();
    const PickupTypes type = _trashTypes[Random::Range(0, static_cast<int>(_trashTypes.size()))];
    _heldPickup = _pickupHoldModule->HoldPickupStill(type, *_trashPoint, true);
    // The hand may stay empty. StepByStep then still plays its clip but skips the drop.
    if (!_heldPickup) return;
    // Whole and fresh, whatever became of it on its last outing, and still in the hand.
    if (const Ref<IRefreshable> refreshable = _heldPickup->GetComponent<IRefreshable>()) {
        // The pose is read before the refresh and written back after it, because a refresh may put
        // the piece somewhere else than in the hand.
        const Pose pose = _heldPickup->Owner().WorldPose();
        ToolsRefresher::ForceRefresh(*refreshable);
        _heldPickup->Owner().SetWorldPose(pose);
    }
}

Routine ActorMakeTrashState::StepByStep() {
    co_await Seconds(HoldDuration);
    _animatorModule->CrossFadeInFixedTime(States::GET_OUT_AND_DROP, CrossFade);
    // Clamped at zero so that the two waits below never get a negative time.
    const float duration = Max(0.0f, _animatorModule->GetStateDuration(States::GET_OUT_AND_DROP, CrossFade));
    // The piece leaves the hand a tenth into the clip: of 2 seconds, 0.2 pass before the drop and
    // 1.8 after it.
    co_await Seconds(duration * 0.1f);
    // The field is emptied in the same step that reads it, so from here on the piece no longer
    // counts as held.
    if (const Ref<PickupPoolingItem> item = std::exchange(_heldPickup, nullptr)) {
        _pickupHoldModule->DropPickup(*_trashPoint);
        if (_trashThrowSystem) _trashThrowSystem->RegisterDroppedTrash(*item);
    }
    co_await Seconds(duration * 0.9f);
    StateMachine()->CurrentActicityState();
}

void ActorMakeTrashState::OnEndState() {
    IdleStateBase::OnEndState();
    _heldPickup = nullptr;
    _worldPoints->ReleasePoint(*_actor);
    // A run cut short during the hold has not reached DropPickup, so the trash point is cleared
    // here before another state uses the hands.
    _pickupHoldModule->HidePickup(*_trashPoint);
}

}  // namespace fernwick
