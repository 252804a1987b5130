#pragma once

#include "game/player/items/sockets/SocketPlaceableAdapter.h"

namespace fernwick {

/// Passes the player's look on to a socket's adapter.
class SocketHoverable final : public Component, public IHoverable {
public:
    static void Describe(Schema<SocketHoverable>& schema);

    void OnHoverEnter() override { _socketAdapter->OnHover(); }
    void OnHoverExit() override { _socketAdapter->OnDehover(); }

private:
    Ref<SocketPlaceableAdapter> _socketAdapter;
};

}  // namespace fernwick
