/*
 * Completes a quest step when a tagged item is attached to one particular socket. Initialisation
 * collects the items and the socket; from start to hide, the task listens to the items' grabs,
 * releases and attachments, not to the socket itself. Grabbing an item moves the hint from the
 * item to the socket, and letting go of the last one moves it back. Hiding, completing and
 * releasing all take off the handlers and both hints.
 */
#include "game/quests/tasks/PutOnTask.h"

#include "game/core/utilities/HierarchyUtilities.h"
#include "game/grab/grips/GripBase.h"
#include "game/grab/pickups/Pickup.h"
#include "game/grab/sockets/SocketBase.h"
#include "game/grab/sockets/Socketable.h"
#include "game/quests/tags/HintableTag.h"

namespace fernwick {
namespace {

const TypeReference SocketableTagScan[] = {{&TypeOf<SocketableHintableTag>()}};
constexpr Vec3 HintOffset{0, 0.2f, 0};

}  // namespace

using Self = PutOnTask;

void PutOnTask::Describe(Schema<PutOnTask>& schema) {
    schema.Extends<QuestTask>()
        .Field("socketableTypes", &Self::_socketableTypes)
        .Required("socketType", &Self::_socketType)
        .Field("findInactiveSurfaces", &Self::_findInactiveSurfaces);
}

// An item needs a tag, a socketable and a pickup of an accepted kind to be taken; the tag and the
// socketable are pushed together, so the same index fits both lists. If several objects carry the
// socket's tag, the first found wins. If none does, `_socket` stays null and no attachment can
// complete the task.
void PutOnTask::InitializeTask() {
    _socketableTags.clear();
    _socketables.clear();
    for (const Ref<SceneObject>& object : Utilities::FindObjectsByTag(SocketableTagScan, _findInactiveSurfaces)) {
        const Ref<SocketableHintableTag> tag = object->GetComponent<SocketableHintableTag>();
        const Ref<Socketable> socketable = tag ? tag->Socketable() : nullptr;
        const Ref<Pickup> pickup = socketable ? socketable->GetPickup() : nullptr;
        if (!pickup || !MatchesSelectedType(_socketableTypes, pickup->PickupType())) continue;
        _socketableTags.push_back(tag);
        _socketables.push_back(socketable);
    }
    _socketJointTag = nullptr;
    _socket = nullptr;
    const auto found = Utilities::FindObjectsByTag(std::span(&_socketType, 1), _findInactiveSurfaces);
    if (found.empty()) return;
    _socketJointTag = found.front()->GetComponent<SocketHintableTag>();
    if (_socketJointTag) _socket = _socketJointTag->Socket();
}

void PutOnTask::StartTask() {
    Listen(true);
    MakeItemHint();
    if (IsAnySocketableGrabbed()) MakeSocketHint();
}

void PutOnTask::HideTask() {
    Listen(false);
    ReleaseItemHint();
    ReleaseSocketHint();
}

void PutOnTask::CompleteTask() {
    // Handlers and hints go before the completion is raised, so whoever hears it finds nothing of
    // this task still attached.
    Listen(false);
    ReleaseItemHint();
    ReleaseSocketHint();
    RaiseCompleted();
}

void PutOnTask::ReleaseTask() {
    Listen(false);
    ReleaseItemHint();
    ReleaseSocketHint();
}

// Each handler is taken off before it is put on, so that no item ever holds one twice.
void PutOnTask::Listen(bool on) {
    for (const Ref<Socketable>& socketable : _socketables) {
        if (!socketable) continue;
        if (const Ref<Pickup> pickup = socketable->GetPickup()) {
            pickup->OnGrabbed.Remove(this, &Self::OnGrabbedSocketable);
            pickup->OnUngrabbed.Remove(this, &Self::OnUngrabbedSocketable);
            if (on) {
                pickup->OnGrabbed.Add(this, &Self::OnGrabbedSocketable);
                pickup->OnUngrabbed.Add(this, &Self::OnUngrabbedSocketable);
            }
        }
        socketable->OnAttach.Remove(this, &Self::OnAttachSocktable);
        if (on) socketable->OnAttach.Add(this, &Self::OnAttachSocktable);
    }
}

void PutOnTask::OnGrabbedSocketable(GripBase&, HandType) {
    ReleaseItemHint();
    MakeSocketHint();
}

// With two items held, dropping one leaves the socket marked; the item hint returns only when no
// item is held.
void PutOnTask::OnUngrabbedSocketable(GripBase&) {
    if (IsAnySocketableGrabbed()) return;
    ReleaseSocketHint();
    MakeItemHint();
}

// Compares the socket's identity, not its kind.
void PutOnTask::OnAttachSocktable(SocketBase& socket) {
    if (_socket && &socket == _socket.Get()) CompleteTask();
}

// First in the order of the scan, not the nearest to anyone.
Ref<SocketableHintableTag> PutOnTask::GetPrimarySocketableTag() const {
    return _socketableTags.empty() ? nullptr : _socketableTags.front();
}

bool PutOnTask::IsAnySocketableGrabbed() const {
    return std::ranges::any_of(_socketables, [](const Ref<Socketable>& socketable) {
        const Ref<Pickup> pickup = socketable ? socketable->GetPickup() : nullptr;
        return pickup && pickup->CheckIsGrabbed();
    });
}

void PutOnTask::MakeItemHint() { MoveHint(_itemHinted, GetPrimarySocketableTag(), HintOffset, true); }

void PutOnTask::MakeSocketHint() { MoveHint(_socketHinted, _socketJointTag, HintOffset, true); }

// The field is emptied as its target is handed over, so a repeated call does not pass the same
// target twice.
void PutOnTask::ReleaseItemHint() { ReleaseHint(std::exchange(_itemHinted, nullptr)); }

void PutOnTask::ReleaseSocketHint() { ReleaseHint(std::exchange(_socketHinted, nullptr)); }

}  // namespace fernwick
