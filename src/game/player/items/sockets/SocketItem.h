#pragma once

#include "game/player/items/ItemBase.h"
#include "game/player/items/sockets/SocketHoverable.h"

namespace fernwick {

/// A socket, available while the player could put something in or take something out.
class SocketItem final : public ItemBase {
public:
    static void Describe(Schema<SocketItem>& schema);

    bool Available() const override { return _socketAdapter->Enabled(); }
    Ref<IHoverable> Hoverable() const override { return _socketHoverable; }
    Ref<IInteractable> Interactable() const override { return _socketAdapter; }

private:
    Ref<SocketPlaceableAdapter> _socketAdapter;
    Ref<SocketHoverable> _socketHoverable;
};

}  // namespace fernwick
