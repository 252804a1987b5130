/*
 * Restores, earns and unlocks a reward on show. Initialize reads the save and sets the socket and
 * pickups to match; MarkEarned lifts only the barrier, while CompleteTask also lets the pickups go
 * and tells listeners. Looking at the item is passed on from its hover events, which are dropped
 * on destruction.
 */
#include "game/hud/taskitems/TaskItem.h"

#include "engine/ui/draw/Sprite.h"
#include "game/grab/pickups/Pickup.h"
#include "game/grab/sockets/SocketBase.h"
#include "game/player/items/hover/EventHoverable.h"
#include "game/player/world/TaskItemBillboard.h"
#include "game/progress/save/SaveService.h"
#include "game/publisher/OrswayConfig.h"

namespace fernwick {

void TaskItem::Describe(Schema<TaskItem>& schema) {
    schema.Required("pickups", &TaskItem::_pickups)
        .Required("socketBase", &TaskItem::_socketBase)
        .Required("billboard", &TaskItem::_billboard)
        .Required("lookAtHoverable", &TaskItem::_lookAtHoverable)
        .Field("blockSphere", &TaskItem::_blockSphere)
        .Field("objectName", &TaskItem::_objectName)
        .Field("icon", &TaskItem::_icon)
        .Field("saveId", &TaskItem::_saveId)
        .AfterRead(&TaskItem::CheckSettings);
}

// Without a pickup there is nothing to hand over; without an id its unlock is never kept.
void TaskItem::CheckSettings() {
    if (_pickups.empty()) throw std::invalid_argument("a task item needs a pickup to hand over");
    if (_saveId.empty()) Log::Warning("{}: a task item without a save id keeps no progress", Owner().Path());
}

void TaskItem::Inject(Container& services) { services.Fill(_saveService); }

// Only the first slot is looked at, so an empty one gives null even if a later slot is filled.
Ref<Pickup> TaskItem::GetPickup() const { return _pickups.empty() ? nullptr : _pickups.front(); }

bool TaskItem::CanBeAdUnlocked() const {
    return OrswayConfig::RemoteConfig().unlockTaskItemsWithAd && _isEarned && !_isCompleted;
}

void TaskItem::Initialize() {
    _billboard->Initialize();
    // Keeps a repeated Initialize from adding the hover listeners twice.
    if (!_listening) {
        _lookAtHoverable->OnHoverStarted.Add(this, &TaskItem::OnHoverStarted);
        _lookAtHoverable->OnHoverEnded.Add(this, &TaskItem::OnHoverEnded);
        _listening = true;
    }
    _isCompleted = _saveService->IsTaskItemCompleted(_saveId);
    if (_isCompleted) {
        // The save holds completion only, so earned follows from it; an item that was earned but
        // still locked comes back unearned after a restart.
        _isEarned = true;
        _socketBase->SetCanUnattach(true);
        HideBlockSphere();
    } else {
        // The barrier is left as it stands, to be lifted by MarkEarned or CompleteTask.
        _socketBase->SetCanUnattach(false);
    }
    SetPickupsGrabbable(_isCompleted);
}

// A socket that may not let go would leave the player holding an item that stays on show.
void TaskItem::SetPickupsGrabbable(bool grabbable) {
    for (const Ref<Pickup>& pickup : _pickups) {
        if (pickup) pickup->SetIsGrabbable(grabbable);
    }
}

void TaskItem::MarkEarned() {
    _isEarned = true;
    HideBlockSphere();
    // Raised on each call, even if the item was earned already, so listeners should read the state
    // again rather than count calls.
    OnAdUnlockAvailabilityChanged();
}

void TaskItem::CompleteTask() {
    // Taken before the flags change, since it decides whether anyone is told.
    const bool wasCompleted = _isCompleted;
    _isEarned = true;
    _isCompleted = true;
    if (_socketBase) _socketBase->SetCanUnattach(true);
    SetPickupsGrabbable(true);
    HideBlockSphere();
    // For an item restored as completed, a later call ends here: its locks are opened again, but
    // no event is raised.
    if (wasCompleted) return;
    // Both flags are set by now, so a listener that asks CanBeAdUnlocked already gets false.
    OnCompleted(*this);
    OnAdUnlockAvailabilityChanged();
}

void TaskItem::UnlockByAd() {
    // Marked before completing, so the save already knows of the unlock when the listeners of
    // OnCompleted run.
    _saveService->MarkTaskItemCompleted(_saveId);
    CompleteTask();
}

void TaskItem::HideBlockSphere() {
    if (_blockSphere) _blockSphere->SetActive(false);
}

void TaskItem::OnDestroy() {
    // Before Initialize there is nothing to remove, and the hover object may be destroyed ahead of
    // this one.
    if (!_listening || !_lookAtHoverable) return;
    _lookAtHoverable->OnHoverStarted.Remove(this, &TaskItem::OnHoverStarted);
    _lookAtHoverable->OnHoverEnded.Remove(this, &TaskItem::OnHoverEnded);
}

}  // namespace fernwick
