#pragma once

#include "game/grab/sockets/SocketBase.h"

namespace fernwick {

/// Holds its item still and takes it along when it moves: a hat on a head, a cigarette in a mouth.
class Socket final : public SocketBase {
public:
    static void Describe(Schema<Socket>& schema);

private:
    void Attach(Socketable& socketable, bool force, SceneObject* anchor) override;
    void UpdateStep() override;
    void LateUpdate() override;
    void UpdateTransforms();

    bool _freezeOnAttach = true;  ///< Otherwise the item stays where the glide left it.
    bool _inLateUpdate = false;   ///< It follows after the animation has moved the socket.
};

}  // namespace fernwick
