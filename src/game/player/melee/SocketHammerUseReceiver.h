#pragma once

#include "game/core/Game.h"
#include "game/player/melee/IHammerUseReceiver.h"

namespace fernwick {

class SocketBase;

/// A hammer blow on a socket falls on what it holds.
class SocketHammerUseReceiver final : public Component, public IHammerUseReceiver {
public:
    static void Describe(Schema<SocketHammerUseReceiver>& schema);

    void OnHammerUsed() override;

private:
    Ref<SocketBase> _socket;
};

}  // namespace fernwick
