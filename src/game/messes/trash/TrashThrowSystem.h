#pragma once

#include "game/core/Game.h"

namespace fernwick {

class PickupPoolingItem;
class TrashCan;
class TrashHintableTarget;

/// Keeps count of the trash that guests have let fall and that still lies about, and stops them dropping more once
/// there is enough. A piece leaves the count when it goes into the bin, back to its pool, or is destroyed.
class TrashThrowSystem final : public Component {
public:
    static void Describe(Schema<TrashThrowSystem>& schema);

    int MaxActiveTrash() const { return _maxActiveTrash; }
    int ActiveCount();
    bool CanDrop();

    /// Counts it, once, until it leaves.
    void RegisterDroppedTrash(PickupPoolingItem& item);
    void Unregister(PickupPoolingItem& item);
    /// Forgets destroyed pieces, without telling anyone.
    void PruneDestroyed();

    Event<int> OnCountChanged;

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnTrashDisposed(TrashHintableTarget& target);

    int _maxActiveTrash = 10;
    Ref<TrashCan> _trashCan;

    std::vector<Ref<PickupPoolingItem>> _activeTrash;
};

}  // namespace fernwick
