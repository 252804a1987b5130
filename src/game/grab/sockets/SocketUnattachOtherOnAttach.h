#pragma once

#include "game/grab/sockets/SocketBase.h"

namespace fernwick {

/// When its socket is filled, empties others and tosses their items to the player: a mask knocks the glasses off.
class SocketUnattachOtherOnAttach final : public Component {
public:
    static void Describe(Schema<SocketUnattachOtherOnAttach>& schema);

private:
    void OnEnable() override;
    void OnAttach();

    Ref<SocketBase> _socket;  ///< That of its own object, unless given.
    std::vector<Ref<SocketBase>> _otherSocketables;
    float _impulse = 2;  ///< Metres per second.
};

}  // namespace fernwick
