#pragma once

#include "game/grab/sockets/SocketBase.h"

namespace fernwick {

/// Puts an item into its home socket at the start, and again whenever the item respawns.
class SocketAttachOnStart final : public Component {
public:
    static void Describe(Schema<SocketAttachOnStart>& schema);

private:
    void Start() override;
    Routine StartUpRoutine();
    void ReturnToHomeSocket();

    Ref<SocketBase> _socket;  ///< Both are those of its own object, unless given.
    Ref<Socketable> _socketable;
    float _delay = 0;  ///< Seconds.
};

}  // namespace fernwick
