/*
 * Holds the dropped pieces that still lie about and checks their number against a limit.
 * Registering a piece also hooks its OnRelease; that release, or the bin's disposal event, takes
 * it off the list through Unregister, which tells listeners the new count. Destroyed pieces leave
 * empty references, swept out when the count is asked for.
 */
#include "game/messes/trash/TrashThrowSystem.h"

#include "game/grab/pool/PickupPoolingItem.h"
#include "game/messes/trash/TrashCan.h"
#include "game/messes/trash/TrashHintableTarget.h"

namespace fernwick {

using Self = TrashThrowSystem;

void TrashThrowSystem::Describe(Schema<TrashThrowSystem>& schema) {
    schema.Field("maxActiveTrash", &Self::_maxActiveTrash).Required("trashCan", &Self::_trashCan);
}

void TrashThrowSystem::OnEnable() { ListenWhileEnabled(_trashCan, &TrashCan::OnTrashDisposed, &Self::OnTrashDisposed); }

void TrashThrowSystem::OnDisable() {
    for (const Ref<PickupPoolingItem>& item : _activeTrash) {
        if (item) item->OnRelease.RemoveAll(this);
    }
    _activeTrash.clear();
}

int TrashThrowSystem::ActiveCount() {
    PruneDestroyed();
    return static_cast<int>(_activeTrash.size());
}

// At the default limit of 10, nine pieces leave room for one more and ten do not.
bool TrashThrowSystem::CanDrop() { return ActiveCount() < _maxActiveTrash; }

void TrashThrowSystem::RegisterDroppedTrash(PickupPoolingItem& item) {
    const Ref<PickupPoolingItem> piece(&item);
    if (std::ranges::count(_activeTrash, piece) > 0) return;
    _activeTrash.push_back(piece);
    item.OnRelease.RemoveAll(this);
    item.OnRelease.Add(this, [this, piece] {
        // The piece may have been destroyed by now, so its reference is checked first.
        if (piece) Unregister(*piece);
    });
    OnCountChanged(static_cast<int>(_activeTrash.size()));
}

void TrashThrowSystem::Unregister(PickupPoolingItem& item) {
    const auto found = std::ranges::find(_activeTrash, Ref<PickupPoolingItem>(&item));
    if (found == _activeTrash.end()) return;
    // Erased before the event, so a listener that asks for the count gets the new one.
    _activeTrash.erase(found);
    item.OnRelease.RemoveAll(this);
    OnCountChanged(static_cast<int>(_activeTrash.size()));
}

void TrashThrowSystem::PruneDestroyed() {
    std::erase_if(_activeTrash, [](const Ref<PickupPoolingItem>& item) { return !item; });
}

void TrashThrowSystem::OnTrashDisposed(TrashHintableTarget& target) {
    if (const Ref<PickupPoolingItem> item = target.GetComponent<PickupPoolingItem>()) Unregister(*item);
}

}  // namespace fernwick
