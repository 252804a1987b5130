#pragma once

#include "game/grab/sockets/SocketJoint.h"

namespace fernwick {

/// Closes other sockets while the `SocketJoint` on its object is taken.
class SocketAttachBlocker final : public Component {
public:
    static void Describe(Schema<SocketAttachBlocker>& schema);

private:
    void Awake() override { _joint = GetComponent<SocketJoint>(); }
    void OnEnable() override;
    void SetOthersOpen(bool open);

    std::vector<Ref<SocketJoint>> _blockSockets;

    Ref<SocketJoint> _joint;
};

}  // namespace fernwick
