/*
 * Completes a quest step when an item of an accepted kind leaves one particular socket, found by
 * its tag at initialisation. Starting attaches the handler and marks the socket; hiding,
 * completing and releasing undo both.
 */
#include "game/quests/tasks/UnsocketTask.h"

#include "game/core/utilities/HierarchyUtilities.h"
#include "game/grab/pickups/Pickup.h"
#include "game/grab/sockets/SocketBase.h"
#include "game/grab/sockets/Socketable.h"
#include "game/quests/tags/HintableTag.h"

namespace fernwick {

using Self = UnsocketTask;

void UnsocketTask::Describe(Schema<UnsocketTask>& schema) {
    schema.Extends<QuestTask>()
        .Required("socketType", &Self::_socketType)
        .Field("findInactiveSurfaces", &Self::_findInactiveSurfaces)
        .Field("socketableTypes", &Self::_socketableTypes);
}

void UnsocketTask::InitializeTask() {
    // Must run before `_socket` is cleared, since the old handler can be reached only through it.
    // If no tagged object is found, the socket stays null and `Listen` does nothing.
    Listen(false);
    _socketTag = nullptr;
    _socket = nullptr;
    const auto found = Utilities::FindObjectsByTag(std::span(&_socketType, 1), _findInactiveSurfaces);
    if (found.empty()) return;
    _socketTag = found.front()->GetComponent<SocketHintableTag>();
    if (_socketTag) _socket = _socketTag->Socket();
}

void UnsocketTask::StartTask() {
    Listen(true);
    MakeSocketHint();
}

void UnsocketTask::HideTask() {
    ReleaseSocketHint();
    Listen(false);
}

void UnsocketTask::CompleteTask() {
    ReleaseSocketHint();
    Listen(false);
    RaiseCompleted();
}

void UnsocketTask::ReleaseTask() {
    Listen(false);
    ReleaseSocketHint();
}

// Taken off before it is put on: a task shown again after its quest stepped back must not hear one detach twice, nor
// keep a second handler past its quest's end.
void UnsocketTask::Listen(bool on) {
    if (!_socket) return;
    _socket->Unattached.Remove(this, &Self::OnSocketUnattached);
    if (on) _socket->Unattached.Add(this, &Self::OnSocketUnattached);
}

void UnsocketTask::OnSocketUnattached(SocketBase& socket, Socketable& socketable) {
    if (&socket != _socket.Get()) return;
    const Ref<Pickup> pickup = socketable.GetPickup();
    // An item without a pickup is not turned away at once but matched as a default `PickupTypes`.
    if (MatchesSelectedType(_socketableTypes, pickup ? pickup->PickupType() : PickupTypes())) CompleteTask();
}

void UnsocketTask::MakeSocketHint() { MoveHint(_socketHinted, _socketTag, {0, 0.2f, 0}, true); }

// Empties the field while handing over its target, so hiding and then releasing does not pass the
// same target twice.
void UnsocketTask::ReleaseSocketHint() { ReleaseHint(std::exchange(_socketHinted, nullptr)); }

}  // namespace fernwick
